// Whether an arrow lies as routing it anew between its ends gives, which is
// how a model file read back builds it: nothing of its earlier routes counts.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "shapes/Arrow.h"

namespace RouteCheck
{

inline std::string Text(const wxPoint& pt)
{
    std::ostringstream out;
    out << "(" << pt.x << ", " << pt.y << ")";
    return out.str();
}

inline std::string Text(const wxRect& r)
{
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return out.str();
}

// Whether two arrows lie alike in everything routing sets: end points,
// path, box, route code and the hidden flag.
inline testing::AssertionResult SameRoute(const Arrow& arrow, const Arrow& expected)
{
    std::ostringstream diff;
    if (arrow.m_hidden != expected.m_hidden)
        diff << " hidden " << arrow.m_hidden << " instead of " << expected.m_hidden;
    if (arrow.m_tailPt != expected.m_tailPt)
        diff << " tail point " << Text(arrow.m_tailPt) << " instead of " << Text(expected.m_tailPt);
    if (arrow.m_headPt != expected.m_headPt)
        diff << " head point " << Text(arrow.m_headPt) << " instead of " << Text(expected.m_headPt);
    for (int i = 0; i < 4; ++i)
        if (arrow.m_path[i] != expected.m_path[i])
            diff << " path point " << i << " " << Text(arrow.m_path[i]) << " instead of "
                 << Text(expected.m_path[i]);
    if (arrow.m_rect != expected.m_rect)
        diff << " box " << Text(arrow.m_rect) << " instead of " << Text(expected.m_rect);
    if (arrow.m_direction != expected.m_direction)
        diff << " route code " << arrow.m_direction << " instead of " << expected.m_direction;
    if (diff.str().empty())
        return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << "style " << arrow.m_arrowStyle;
    if (arrow.m_tail && arrow.m_head)
        failure << " from " << arrow.m_tail->m_objName.utf8_string() << " "
                << Text(arrow.m_tail->m_rect) << " to " << arrow.m_head->m_objName.utf8_string()
                << " " << Text(arrow.m_head->m_rect);
    return failure << ":" << diff.str();
}

// The arrow as a model file read back builds it between the same ends.
inline testing::AssertionResult RoutedAnew(const Arrow& arrow)
{
    Arrow fresh(arrow.m_tail, arrow.m_head, arrow.m_arrowStyle);
    fresh.Detach();
    return SameRoute(arrow, fresh);
}

} // namespace RouteCheck
