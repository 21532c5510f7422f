// --seed takes a whole number 0..2^64-1 written in decimal and nothing else:
// a sign or a value beyond 64 bits is refused rather than wrapped.
#pragma once

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <string>

inline const CLI::Validator SeedRange(
    [](std::string& text) -> std::string {
      uint64_t value = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return "a seed is a whole number 0..18446744073709551615, not '" + text + "'";
      return "";
    },
    "0..18446744073709551615");
