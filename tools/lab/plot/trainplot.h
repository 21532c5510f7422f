// The learning curve of a training run as a PNG (Qt Charts, drawn offscreen).
#pragma once

#include <string>
#include <vector>

#include "../train.h"

// The computer's score and the share of its moves decided by recall per
// block, and the base's size, against games played. Throws std::runtime_error
// when the picture cannot be made or written.
void DrawLearningCurve(const std::vector<TTrainBlock>& blocks, const std::string& title, const std::string& file);
