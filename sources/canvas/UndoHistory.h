// A page's undo and redo: two stacks of whole-page snapshots (Snapshot.h),
// newest at the back.
//
// A step is recorded (Record) right before a command changes the page; it
// holds the page as it was, the empty page included, so that the first object
// made on a new page can be undone too. Recording empties the redo side and
// keeps at most Depth steps, giving up the oldest; a step equal to the newest
// one (Snapshot::Matches) is not kept twice. Undo first gives up the newest
// steps that equal the page as it stands, since taking them back would show
// nothing, then records the page as it is on the redo side and puts the newest
// remaining step in its place; Redo is the mirror image. Undo and redo
// together never hold more than Depth steps. Putting a step in place keeps
// the page's objects that it holds unchanged or only moved (Snapshot.h).
//
// Ownership: the history owns its snapshots. Undo and Redo may destroy any
// object of the page and make new ones: the caller must drop every pointer it
// keeps into the page (selection, edited and dragged objects, pop-ups) first.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

#include "canvas/Snapshot.h"

class UndoHistory
{
public:
    static constexpr std::size_t Depth = 10;

    UndoHistory();
    ~UndoHistory();
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    void Record(const PageModel& page);
    // Each returns false, and leaves the page as it is, when its side holds
    // no step that differs from the page; otherwise it calls beforeChange
    // (when given) right before the page changes, and changed (when given)
    // tells where the page looks different after it.
    using BeforeChange = std::function<void()>;
    bool Undo(PageModel& page, const BeforeChange& beforeChange = {},
              PageChange* changed = nullptr);
    bool Redo(PageModel& page, const BeforeChange& beforeChange = {},
              PageChange* changed = nullptr);
    // Whether Undo or Redo would change the page; the steps they would pass
    // over are given up here already.
    bool HasUndo(const PageModel& page);
    bool HasRedo(const PageModel& page);

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    std::size_t UndoCount() const { return m_undo.size(); }
    std::size_t RedoCount() const { return m_redo.size(); }
    // How many times Record went through a page so far (also when the page
    // was as the newest step, which it compares with every object): a command
    // must not do it once per object it changes.
    std::size_t RecordingCount() const { return m_recordings; }
    const Snapshot* NewestUndo() const { return m_undo.empty() ? nullptr : m_undo.back().get(); }
    const Snapshot* NewestRedo() const { return m_redo.empty() ? nullptr : m_redo.back().get(); }

    // Drops both sides, from their newest step on.
    void Clear();

private:
    using Steps = std::deque<std::unique_ptr<Snapshot>>;
    static bool Step(Steps& from, Steps& to, PageModel& page, const BeforeChange& beforeChange,
                     PageChange* changed);
    static void PassOverUnchanged(Steps& steps, const PageModel& page);

    Steps m_undo;
    Steps m_redo;
    std::size_t m_recordings = 0;
};
