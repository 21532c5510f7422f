#pragma once

// Marks a text of the core that the player reads. The core keeps it as it is
// written (Russian, the source language); lupdate collects it under Context
// (scripts pass it -tr-function-alias QT_TRANSLATE_NOOP+=ZV_TRANSLATE_NOOP),
// and the window shows QCoreApplication::translate(Context, Text).
#define ZV_TRANSLATE_NOOP(Context, Text) Text
