// Where a paint of the whole window spread over several paints stands, and
// what the current paint may still draw. A value: the page's kept picture
// holds the one of the picture it draws.
#pragma once

#include <chrono>
#include <cstddef>

class PaintSlice
{
public:
    // Whether nothing was drawn yet (the background comes first).
    bool begun = false;
    // Where drawing goes on: a list of the page's objects, and an object in it.
    int list = 0;
    std::size_t index = 0;
    // Set by the paint once it has drawn everything.
    bool done = false;

    // Whether the current paint may draw one more object; counts it.
    bool MayDrawMore();
    // What the next paint may draw: objects until milliseconds have passed,
    // or that many objects (0: no limit of that kind); one at least.
    void Allow(double milliseconds, int objects);

private:
    std::chrono::steady_clock::time_point m_deadline;
    bool m_timed = false;
    int m_objectsLeft = 0;
    bool m_counted = false;
    bool m_first = true;
};
