// The dialogs that let the user pick shape kinds (the shape chooser of the
// text import, the brainstorming dialog, the new model filled with shapes)
// show above each kind's control the picture of that kind: a user who picks
// the circle's radio button must get circles. Each picture is recognised by
// its silhouette, compared with the ideal outline of each kind drawn in the
// picture's ink box.
#include <gtest/gtest.h>

#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "FrameTestUtil.h"
#include "ai/BrainstormingDlg.h"
#include "app/AddShapesDlg.h"
#include "app/ChooseShapeDlg.h"
#include "canvas/ShapeKindPictures.h"

namespace
{

// Whether the point (px, py), relative to the centre of a w x h box, lies in
// the ideal outline of a kind (1 pointy hexagon, 2 flat hexagon, 3 rectangle,
// 4 rounded rectangle, 5 circle) fitted to that box.
bool InsideKind(int kind, double px, double py, double w, double h)
{
    const double ax = std::fabs(px), ay = std::fabs(py);
    switch (kind)
    {
    case 1: // vertices at the top and the bottom, upright sides
        return ay <= h / 2 - (h / 4) * (ax / (w / 2));
    case 2: // flat top and bottom, vertices at the sides
        return ax <= w / 2 - (w / 4) * (ay / (h / 2));
    case 3:
        return true;
    case 4:
    {
        const double r = std::min(w, h) / 4;
        const double cx = ax - (w / 2 - r), cy = ay - (h / 2 - r);
        return cx <= 0 || cy <= 0 || cx * cx + cy * cy <= r * r;
    }
    case 5:
        return (px * px) / (w * w / 4) + (py * py) / (h * h / 4) <= 1;
    default:
        return false;
    }
}

// The kind whose ideal outline differs from the picture's opaque pixels in
// the fewest pixels of its ink box; 0 for a picture without ink.
int KindShown(const wxBitmap& picture)
{
    const wxImage image = picture.ConvertToImage();
    int minX = INT_MAX, minY = INT_MAX, maxX = -1, maxY = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (!image.IsTransparent(x, y))
            {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0)
        return 0;
    const double w = maxX - minX + 1, h = maxY - minY + 1;
    int best = 0, fewest = INT_MAX;
    for (int kind = 1; kind <= kShapeKindCount; ++kind)
    {
        int differ = 0;
        for (int y = minY; y <= maxY; ++y)
            for (int x = minX; x <= maxX; ++x)
            {
                const bool inside =
                    InsideKind(kind, x + 0.5 - minX - w / 2, y + 0.5 - minY - h / 2, w, h);
                differ += inside == image.IsTransparent(x, y);
            }
        if (differ < fewest)
        {
            fewest = differ;
            best = kind;
        }
    }
    return best;
}

// The picture shown right above a control, centred on the same column
// within a few pixels; null when there is none.
const wxStaticBitmap* PictureAbove(const wxWindow* dialog, const wxWindow* control)
{
    const wxRect below = control->GetRect();
    const wxStaticBitmap* pFound = nullptr;
    int nearest = 8;
    for (const wxWindow* pChild : dialog->GetChildren())
    {
        auto* pPicture = dynamic_cast<const wxStaticBitmap*>(pChild);
        if (!pPicture || pPicture->GetRect().GetBottom() >= below.y)
            continue;
        const int distance = std::abs(pPicture->GetRect().GetLeft() +
                                      pPicture->GetRect().width / 2 - (below.x + below.width / 2));
        if (distance <= nearest)
        {
            nearest = distance;
            pFound = pPicture;
        }
    }
    return pFound;
}

} // namespace

// The drawn pictures themselves, kind by kind.
TEST(ShapeKindChoosers, EachPictureShowsItsKind)
{
    for (int kind = 1; kind <= kShapeKindCount; ++kind)
        EXPECT_EQ(KindShown(GetShapeKindPicture(kind)), kind);
}

TEST(ShapeKindChoosers, EachKindsControlStandsUnderThePictureOfThatKind)
{
    FrameGuard frame;
    const struct
    {
        const char* dialog;
        std::function<std::unique_ptr<wxDialog>()> make;
        std::function<wxWindow*(wxDialog*, int kind)> control;
    } cases[] = {
        {"shape chooser", [&] { return std::make_unique<ChooseShapeDlg>(frame.get()); },
         [](wxDialog* dlg, int kind)
         { return static_cast<ChooseShapeDlg*>(dlg)->m_shapeRadios[kind - 1]; }},
        {"brainstorming",
         [&]
         {
             return std::make_unique<BrainstormingDlg>(frame.get(), wxID_ANY, wxDefaultPosition,
                                                       wxDefaultSize, wxCAPTION);
         },
         [](wxDialog* dlg, int kind)
         { return static_cast<BrainstormingDlg*>(dlg)->m_shapeRadios[kind - 1]; }},
        {"new model with shapes",
         [&]
         {
             return std::make_unique<AddShapesDlg>(frame.get(), wxID_ANY, "Shapes",
                                                   wxDefaultPosition, wxDefaultSize, wxCAPTION);
         },
         [](wxDialog* dlg, int kind) -> wxWindow*
         { return static_cast<AddShapesDlg*>(dlg)->GetCountCtrl(kind); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dialog);
        const std::unique_ptr<wxDialog> pDlg = c.make();
        pDlg->Layout();
        for (int kind = 1; kind <= kShapeKindCount; ++kind)
        {
            const wxWindow* pControl = c.control(pDlg.get(), kind);
            ASSERT_NE(pControl, nullptr) << kind;
            ASSERT_EQ(pControl->GetParent(), pDlg.get());
            const wxStaticBitmap* pPicture = PictureAbove(pDlg.get(), pControl);
            ASSERT_NE(pPicture, nullptr) << kind;
            EXPECT_EQ(KindShown(pPicture->GetBitmap()), kind);
        }
    }
}
