// Writing a whole buffer to a file descriptor.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

// Writes all the bytes, again after a signal. When a write would block (a
// device or pipe opened without waiting), waitForRoom(bytes left) says
// whether to go on; without it, that is a failure. False on any failure.
bool WriteAll(int fd, std::string_view bytes, const std::function<bool(std::size_t)>& waitForRoom = nullptr);
