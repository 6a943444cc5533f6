/*
 * Keeps the page's undo and redo stacks of snapshots. Record pushes the page before a command;
 * Undo and Redo both run Step, which first gives up steps matching the page, then saves the
 * current page on the other side and restores the newest step.
 */
#include "canvas/UndoHistory.h"

UndoHistory::UndoHistory() = default;

UndoHistory::~UndoHistory()
{
    Clear();
}

void UndoHistory::Record(const PageModel& page)
{
    // Counted before the match test, so skipped recordings count too.
    ++m_recordings;
    // A step like the one before would only take an Undo that shows nothing.
    if (!m_undo.empty() && m_undo.back()->Matches(page))
    {
        // A new command still ends the redo branch, even when its step is not kept.
        m_redo.clear();
        return;
    }
    auto snapshot =
        std::make_unique<Snapshot>(page, m_undo.empty() ? nullptr : m_undo.back().get());
    // Drops the oldest steps so that, after the push, the undo side holds at most Depth.
    while (m_undo.size() >= Depth)
        m_undo.pop_front();
    m_undo.push_back(std::move(snapshot));
    m_redo.clear();
}

bool UndoHistory::Step(Steps& from, Steps& to, PageModel& page, const BeforeChange& beforeChange,
                       PageChange* changed)
{
    PassOverUnchanged(from, page);
    if (from.empty())
        return false;
    if (beforeChange)
        beforeChange();
    // The page as it is shares with the step it goes back to what they have
    // in common.
    Snapshot::Pairings found;
    // The page is saved before being replaced; found collects the objects it shares with the step,
    // which RestoreInto then keeps instead of remaking.
    to.push_back(std::make_unique<Snapshot>(page, from.back().get(), &found));
    std::unique_ptr<Snapshot> newest = std::move(from.back());
    from.pop_back();
    const PageChange change = newest->RestoreInto(page, &found);
    if (changed)
        *changed = change;
    return true;
}

void UndoHistory::PassOverUnchanged(Steps& steps, const PageModel& page)
{
    while (!steps.empty() && steps.back()->Matches(page))
        steps.pop_back();
}

bool UndoHistory::HasUndo(const PageModel& page)
{
    PassOverUnchanged(m_undo, page);
    return !m_undo.empty();
}

bool UndoHistory::HasRedo(const PageModel& page)
{
    PassOverUnchanged(m_redo, page);
    return !m_redo.empty();
}

bool UndoHistory::Undo(PageModel& page, const BeforeChange& beforeChange, PageChange* changed)
{
    return Step(m_undo, m_redo, page, beforeChange, changed);
}

bool UndoHistory::Redo(PageModel& page, const BeforeChange& beforeChange, PageChange* changed)
{
    return Step(m_redo, m_undo, page, beforeChange, changed);
}

void UndoHistory::Clear()
{
    // Popping from the back destroys the newest steps first.
    while (!m_undo.empty())
        m_undo.pop_back();
    while (!m_redo.empty())
        m_redo.pop_back();
}
