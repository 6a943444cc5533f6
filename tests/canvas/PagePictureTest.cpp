// Saving a picture of the page: what the window shows, drawn again into a
// bitmap of the window's size, in each of the six types, and written so that
// a failed save is reported and costs no older file.
#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/log.h>

#include <array>
#include <cerrno>
#include <cstdlib>

#include "DialogExpect.h"
#include "FileSizeLimit.h"
#include "PageBuilder.h"
#include "canvas/PagePicture.h"

namespace
{

// Fixture for every test in this file: a page from PageTest, the image handlers the saves need,
// m_solidColour set before anything draws, and a temporary folder for the files written.
class PagePictureTest : public PageTest
{
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // wxInitAllImageHandlers runs only when the JPEG handler is missing, so setting the
        // fixture up again in the same process does not register the handlers twice.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
            wxInitAllImageHandlers();
        m_canvas->m_solidColour = true;
    }
    // Builds the expected save dialog: its title, the wildcard for the type, save style with an
    // overwrite prompt, and the path it answers with. The cancelling test answers with an empty
    // path.
    ExpectFileDialog AnswerSave(int type, const wxString& path)
    {
        return ExpectFileDialog("Save as a Picture", PagePicture::Wildcard(type),
                                wxFD_SAVE | wxFD_OVERWRITE_PROMPT, path);
    }
    // Folder that holds every file the tests write. The last test lists it to prove that nothing
    // else was left behind.
    TempDir m_dir;
};

// True when red, green and blue each differ by at most tolerance; alpha is not compared. For
// example, (210, 35, 60) against (200, 40, 60) passes with tolerance 12 and fails with tolerance
// 0.
bool Near(const wxColour& a, const wxColour& b, int tolerance)
{
    return std::abs(a.Red() - b.Red()) <= tolerance &&
           std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

} // namespace

TEST_F(PagePictureTest, EachTypeWritesThePageAtItsClientSizeWithTheShapesColours)
{
    const wxColour fill(200, 40, 60);
    Shape* pRect = AddRect(wxRect(100, 100, 180, 135));
    pRect->m_fillColour = fill;
    // The rectangle's centre: 100 + 180/2 = 190 and 100 + 135/2 = 167, with integer division
    // dropping the half.
    const wxPoint centre(190, 167);
    const wxSize client = m_canvas->GetClientSize();
    // The centre must lie inside the window's client area, because the saved picture has only the
    // client's size.
    ASSERT_GT(client.x, centre.x);
    ASSERT_GT(client.y, centre.y);

    struct Case
    {
        int type;
        const char* file;
        const char* wildcard;
        int tolerance; // lossy encoders
    };
    // GIF and JPEG are read back with a margin per channel of 24 and 12. The other four types must
    // return the fill exactly.
    const Case cases[] = {
        {wxBITMAP_TYPE_BMP, "page.bmp", "BMP files (*.bmp)|*.bmp", 0},
        {wxBITMAP_TYPE_XPM, "page.xpm", "XPM files (*.xpm)|*.xpm", 0},
        {wxBITMAP_TYPE_TIFF, "page.tif", "TIFF files (*.tif)|*.tif", 0},
        {wxBITMAP_TYPE_GIF, "page.gif", "GIF files (*.gif)|*.gif", 24},
        {wxBITMAP_TYPE_PNG, "page.png", "PNG files (*.png)|*.png", 0},
        {wxBITMAP_TYPE_JPEG, "page.jpg", "JPEG files (*.jpg)|*.jpg", 12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        // AnswerSave takes its wildcard from PagePicture::Wildcard itself, so the dialog check
        // alone could not catch a wrong wildcard. This line pins the text.
        EXPECT_EQ(PagePicture::Wildcard(c.type), c.wildcard);
        const wxString path = m_dir.File(c.file);
        // The file dialog is answered with path, and the save happens inside SaveAsPicture before
        // wxTEST_DIALOG returns.
        wxTEST_DIALOG(m_canvas->SaveAsPicture(c.type), AnswerSave(c.type, path));

        if (c.type == wxBITMAP_TYPE_XPM)
        {
            // The toolkit's XPM reader copies overlapping memory (the
            // sanitizers stop it): read the header and the colours instead.
            const std::string text = ReadFileBytes(path);
            // rfind with position 0 is a starts-with test: the file must begin with the XPM
            // marker.
            EXPECT_EQ(text.rfind("/* XPM */", 0), 0u);
            // The XPM values line starts with width and height. For an 800 by 600 client it begins
            // "800 600 .
            EXPECT_NE(text.find(wxString::Format("\"%d %d ", client.x, client.y).ToStdString()),
                      std::string::npos);
            // The fill in HTML syntax: (200, 40, 60) is #C8283C, which must appear among the XPM
            // colours.
            EXPECT_NE(text.find(fill.GetAsString(wxC2S_HTML_SYNTAX).ToStdString()),
                      std::string::npos);
            continue;
        }
        wxImage picture;
        // ASSERT_TRUE leaves the whole test body on failure, so the remaining types are not tried.
        ASSERT_TRUE(picture.LoadFile(path, static_cast<wxBitmapType>(c.type)));
        EXPECT_EQ(picture.GetSize(), client);
        const wxColour at(picture.GetRed(centre.x, centre.y), picture.GetGreen(centre.x, centre.y),
                          picture.GetBlue(centre.x, centre.y));
        EXPECT_TRUE(Near(at, fill, c.tolerance))
            << at.GetAsString(wxC2S_HTML_SYNTAX) << " at the shape's centre";
        // (5, 5) lies well away from the rectangle, which starts at 100, so it must be the white
        // page.
        const wxColour corner(picture.GetRed(5, 5), picture.GetGreen(5, 5), picture.GetBlue(5, 5));
        EXPECT_TRUE(Near(corner, *wxWHITE, c.tolerance));
    }
    // Any type outside the six falls back to the toolkit's default wildcard.
    EXPECT_EQ(PagePicture::Wildcard(0), wxFileSelectorDefaultWildcardStr);
}

TEST_F(PagePictureTest, ThePictureShowsThePartOfThePageInViewAtItsZoom)
{
    const wxColour fill(20, 160, 60);
    // Centre in model units: (600 + 90, 500 + 67) = (690, 567).
    Shape* pRect = AddRect(wxRect(600, 500, 180, 135));
    pRect->m_fillColour = fill;
    m_canvas->m_zoom = 2.0;
    m_canvas->SetScale(2.0, 2.0);
    m_canvas->Scroll(40, 30); // 16 pixels a unit: (640, 480) pixels
    int viewX = 0, viewY = 0;
    // The view start and the pixels per unit are read back instead of assumed, so the expected
    // point follows the scroll the window actually took. At (40, 30) with 16 per unit the point is
    // (1380 - 640, 1134 - 480) = (740, 654).
    m_canvas->GetViewStart(&viewX, &viewY);
    int unitX = 0, unitY = 0;
    m_canvas->GetScrollPixelsPerUnit(&unitX, &unitY);

    // Render is called directly, with no dialog and no file, so the bitmap is compared without any
    // encoder in between.
    const wxBitmap picture = PagePicture::Render(*m_canvas);
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(picture.GetSize(), m_canvas->GetClientSize());
    const wxImage image = picture.ConvertToImage();
    // The shape's centre (690, 567) as the window shows it.
    const wxPoint shown(690 * 2 - viewX * unitX, 567 * 2 - viewY * unitY);
    // The shown point is checked to lie inside the picture before its pixel is read.
    ASSERT_TRUE(wxRect(image.GetSize()).Contains(shown));
    EXPECT_EQ(wxColour(image.GetRed(shown.x, shown.y), image.GetGreen(shown.x, shown.y),
                       image.GetBlue(shown.x, shown.y)),
              fill);
}

TEST_F(PagePictureTest, CancellingWritesNothingAndANameWithoutExtensionGetsTheTypes)
{
    AddRect(wxRect(100, 100, 180, 135));
    wxTEST_DIALOG(m_canvas->SaveAsPicture(wxBITMAP_TYPE_PNG), AnswerSave(wxBITMAP_TYPE_PNG, ""));
    // The empty answer stands for cancelling, and nothing appears in the folder.
    EXPECT_FALSE(wxFileExists(m_dir.File("page.png")));

    wxTEST_DIALOG(m_canvas->SaveAsPicture(wxBITMAP_TYPE_PNG),
                  AnswerSave(wxBITMAP_TYPE_PNG, m_dir.File("page")));
    // "page" was answered, and the type's extension was added: "page.png" exists and "page" does
    // not.
    EXPECT_TRUE(wxFileExists(m_dir.File("page.png")));
    EXPECT_FALSE(wxFileExists(m_dir.File("page")));

    // That name now exists: the user is asked before it is replaced.
    const std::string before = ReadFileBytes(m_dir.File("page.png"));
    // The confirm box names "page.png", so the existing file is detected after the extension is
    // added. Answering No must keep the file's bytes.
    wxTEST_DIALOG(m_canvas->SaveAsPicture(wxBITMAP_TYPE_PNG),
                  AnswerSave(wxBITMAP_TYPE_PNG, m_dir.File("page")),
                  ExpectBox("Confirm",
                            "A file named \"page.png\" already exists.\nDo you want to replace it?",
                            wxID_NO));
    EXPECT_EQ(ReadFileBytes(m_dir.File("page.png")), before);
}

TEST_F(PagePictureTest, AFailedSaveIsReportedAndLeavesTheOlderFile)
{
    AddRect(wxRect(100, 100, 180, 135));
    // No folder of that name: nothing can be written there.
    const wxString nowhere = m_dir.File("missing/page.png");
    // The message gives the path and then the reason, built from the ENOENT text that the missing
    // folder causes.
    wxTEST_DIALOG(m_canvas->SaveAsPicture(wxBITMAP_TYPE_PNG),
                  AnswerSave(wxBITMAP_TYPE_PNG, nowhere),
                  ExpectErrorBox(wxString::Format("Error writing : %s\n"
                                                  "Cannot create a file in the folder: %s",
                                                  nowhere, wxSysErrorMsgStr(ENOENT))));

    // A type nothing can encode leaves the file of that name as it was.
    const wxString old = m_dir.File("old.pic");
    ASSERT_TRUE(WriteFileBytes(old, "older picture"));
    // wxBITMAP_TYPE_ANY has no encoder, so the save stops with its own message before touching the
    // file.
    wxTEST_DIALOG(m_canvas->SaveAsPicture(wxBITMAP_TYPE_ANY), AnswerSave(wxBITMAP_TYPE_ANY, old),
                  ExpectErrorBox(wxString::Format(
                      "Error writing : %s\nNo picture of this type can be made", old)));
    EXPECT_EQ(ReadFileBytes(old), "older picture");

    // A write that fails part way, as on a full disk, costs no older picture
    // and leaves nothing beside it.
    const wxString picture = m_dir.File("older.bmp");
    ASSERT_TRUE(WriteFileBytes(picture, "an older picture"));
    {
        // The limit lasts only for this block, so the checks below run without it. The expected
        // EFBIG means the window's BMP is larger than 4096 bytes.
        FileSizeLimit limit(4096);
        wxTEST_DIALOG(
            m_canvas->SaveAsPicture(wxBITMAP_TYPE_BMP), AnswerSave(wxBITMAP_TYPE_BMP, picture),
            ExpectErrorBox(wxString::Format("Error writing : %s\nCannot write the file: %s",
                                            picture, wxSysErrorMsgStr(EFBIG))));
    }
    EXPECT_TRUE(ReadFileBytes(picture) == "an older picture") << "the older picture was damaged";
    wxArrayString left;
    // wxDIR_HIDDEN also lists dot files, so a hidden temporary file left beside the picture would
    // be caught.
    wxDir::GetAllFiles(m_dir.Path(), &left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    // Sorting makes the result independent of listing order. ".../old.pic" sorts before
    // ".../older.bmp" because '.' comes before 'e'.
    left.Sort();
    // Exactly the two files this test wrote remain.
    EXPECT_EQ(left, wxArrayString(2, std::array<wxString, 2>{old, picture}.data()));
}
