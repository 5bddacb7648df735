#pragma once
// The display's screen as a real-display test reads it: taken with ImageMagick's import as
// 8-bit RGB, looked at by pixel or by region, and taken again and again until what it shows
// meets a condition, which is how a test waits for the program rather than for a fixed time.

#include "tests/display/DisplaySession.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <utility>
#include <vector>

class Screen {
public:
    Screen(pellmark::testing::DisplaySession& session, std::filesystem::path file, int width,
           int height)
        : m_session(session), m_file(std::move(file)), m_width(width), m_height(height) {}
    // Takes the screen; false when it could not be taken.
    bool Take() {
        m_pixels.clear();
        if (m_session.Run({"import", "-window", "root", "-depth", "8", "rgb:" + m_file.string()}) !=
            0)
            return false;
        std::ifstream in(m_file, std::ios::binary);
        m_pixels.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return m_pixels.size() == static_cast<std::size_t>(m_width) * m_height * 3;
    }
    // The MDI client's grey, not a window over it.
    bool Grey(int x, int y) const {
        const std::uint8_t* p = Pixel(x, y);
        return p[0] == 128 && p[1] == 128 && p[2] == 128;
    }
    // How many pixels of the rectangle (right and bottom excluded, cut to the screen) have
    // the colour.
    int Count(int left, int top, int right, int bottom, std::uint8_t red, std::uint8_t green,
              std::uint8_t blue) const {
        int count = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, m_height); ++y)
            for (int x = std::max(left, 0); x < std::min(right, m_width); ++x) {
                const std::uint8_t* p = Pixel(x, y);
                count += p[0] == red && p[1] == green && p[2] == blue;
            }
        return count;
    }
    std::vector<std::uint8_t> Region(int left, int top, int right, int bottom) const {
        std::vector<std::uint8_t> region;
        for (int y = top; y < bottom; ++y)
            region.insert(region.end(), Pixel(left, y), Pixel(right, y));
        return region;
    }
    // Whether the block of `width` × `height` pixels (as Region gives it) shows anywhere in
    // the area.
    bool Shows(const std::vector<std::uint8_t>& block, int width, int height, int left, int top,
               int right, int bottom) const {
        const auto row = static_cast<std::ptrdiff_t>(width) * 3;
        for (int y = top; y + height <= bottom; ++y) {
            for (int x = left; x + width <= right; ++x) {
                bool same = true;
                for (int line = 0; line < height && same; ++line)
                    same = std::equal(block.begin() + line * row, block.begin() + (line + 1) * row,
                                      Pixel(x, y + line));
                if (same)
                    return true;
            }
        }
        return false;
    }
    // Takes the screen again and again until the condition holds; false at the deadline.
    bool WaitFor(const std::function<bool(const Screen&)>& condition) {
        return WaitFor(condition, m_session.Deadline());
    }
    bool WaitFor(const std::function<bool(const Screen&)>& condition,
                 pellmark::testing::Clock::time_point until) {
        while (pellmark::testing::Clock::now() < until) {
            if (Take() && condition(*this))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return false;
    }

private:
    const std::uint8_t* Pixel(int x, int y) const {
        return &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 3];
    }
    pellmark::testing::DisplaySession& m_session;
    std::filesystem::path m_file;
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
};
