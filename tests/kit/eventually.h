// Waiting for what another process or thread brings about: never for a
// fixed time, only until the thing holds or the time given is up.
#pragma once
#include <chrono>
#include <functional>
#include <thread>

// Whether aHolds comes true within aMs, looking every few milliseconds.
inline bool eventually(const std::function<bool()>& aHolds, int aMs = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(aMs);
    for (;;) {
        if (aHolds()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
