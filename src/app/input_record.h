#pragma once
// `--record FILE`: the run's input, as the input system kept it, written as an `--input`
// script. Its first line says the seed and the fixed local time (TRAMLOOP_NOW) the run was
// made with: the same content, saved progress, seed, time and script replay the same run.

#include <cstdint>
#include <string>

namespace tl {

class InputSystem;

// False (with the reason in `error`) when the file could not be written.
bool writeInputRecording(const InputSystem& input, const std::string& path, std::uint64_t seed,
                         std::string& error);

}  // namespace tl
