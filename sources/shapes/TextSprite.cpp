#include "shapes/TextSprite.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/module.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

constexpr std::size_t kDefaultBudget = 64u << 20;
// A bigger picture is not worth keeping: so few objects that size fit in a
// window that drawing them directly costs little.
constexpr long kMaxPixels = 1024L * 1024L;
// Font settings seen so far; a page draws with one or two.
constexpr std::size_t kMaxFontSettings = 16;

struct FontSettings
{
    cairo_font_options_t* options = nullptr;
    bool usable = false;
};

// The drawing surface of every picture: one memory context, reused.
struct Scratch
{
    wxBitmap bitmap;
    std::unique_ptr<wxMemoryDC> dc;
};

struct State
{
    std::vector<FontSettings> fontSettings;
    Scratch scratch;
    // The open paint scope.
    const wxDC* scopeDc = nullptr;
    TextSprite::Target scopeTarget;
    // Budget, and its list of pictures from the most to the least recently used.
    std::size_t budget = kDefaultBudget;
    std::size_t inUse = 0;
    std::size_t composited = 0;
    TextSprite* newest = nullptr;
    TextSprite* oldest = nullptr;
};

State& GetState()
{
    static State state;
    return state;
}

// The scratch context and the font settings belong to the toolkit's lifetime.
class TextSpriteModule : public wxModule
{
public:
    bool OnInit() override { return true; }
    void OnExit() override
    {
        State& state = GetState();
        state.scratch.dc.reset();
        state.scratch.bitmap = wxNullBitmap;
        for (FontSettings& settings : state.fontSettings)
            cairo_font_options_destroy(settings.options);
        state.fontSettings.clear();
    }
    wxDECLARE_DYNAMIC_CLASS(TextSpriteModule);
};
wxIMPLEMENT_DYNAMIC_CLASS(TextSpriteModule, wxModule);

cairo_t* CairoOf(const wxDC& dc)
{
    wxGraphicsContext* pGc = dc.GetGraphicsContext();
    return pGc ? static_cast<cairo_t*>(pGc->GetNativeContext()) : nullptr;
}

// The context's transform when it is a plain scale and a whole-pixel offset on
// a surface without device scale: only then does a whole-pixel shift keep
// every glyph on the same pixel grid.
bool ReadTransform(cairo_t* cr, TextSprite::Target& target)
{
    if (!cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0.0 || m.yx != 0.0 || !(m.xx > 0.0) || !(m.yy > 0.0))
        return false;
    if (m.x0 != std::floor(m.x0) || m.y0 != std::floor(m.y0) || std::fabs(m.x0) > 1e8 ||
        std::fabs(m.y0) > 1e8)
        return false;
    double deviceScaleX = 0.0, deviceScaleY = 0.0;
    cairo_surface_get_device_scale(cairo_get_group_target(cr), &deviceScaleX, &deviceScaleY);
    if (deviceScaleX != 1.0 || deviceScaleY != 1.0)
        return false;
    target.cairo = cr;
    target.scaleX = m.xx;
    target.scaleY = m.yy;
    target.originX = m.x0;
    target.originY = m.y0;
    return true;
}

// The font settings text is laid out with on cr: those of its surface, then
// those set on the context itself, as the text layout merges them.
cairo_font_options_t* MergedFontOptions(cairo_t* cr)
{
    cairo_font_options_t* pMerged = cairo_font_options_create();
    cairo_surface_get_font_options(cairo_get_group_target(cr), pMerged);
    cairo_font_options_t* pOwn = cairo_font_options_create();
    cairo_get_font_options(cr, pOwn);
    cairo_font_options_merge(pMerged, pOwn);
    cairo_font_options_destroy(pOwn);
    return pMerged;
}

cairo_surface_t* SurfaceOf(const wxDC& dc)
{
    cairo_t* cr = CairoOf(dc);
    if (!cr)
        return nullptr;
    cairo_surface_t* pSurface = cairo_get_target(cr);
    if (cairo_surface_get_type(pSurface) != CAIRO_SURFACE_TYPE_IMAGE)
        return nullptr;
    cairo_surface_flush(pSurface);
    return pSurface;
}

// A context that failed once (a font the engine could not make, say) stays
// failed, and so does every call on it: it is replaced, never drawn through.
bool Failed(const wxDC& dc)
{
    cairo_t* cr = CairoOf(dc);
    return !cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS ||
           cairo_surface_status(cairo_get_target(cr)) != CAIRO_STATUS_SUCCESS;
}

// The scratch context, its bitmap at least width x height.
wxMemoryDC* ScratchDc(int width, int height)
{
    Scratch& scratch = GetState().scratch;
    if (!scratch.dc || Failed(*scratch.dc) || scratch.bitmap.GetWidth() < width ||
        scratch.bitmap.GetHeight() < height)
    {
        scratch.dc.reset();
        const int w = std::max(width, scratch.bitmap.IsOk() ? scratch.bitmap.GetWidth() : 0);
        const int h = std::max(height, scratch.bitmap.IsOk() ? scratch.bitmap.GetHeight() : 0);
        // A new 32-bit bitmap selected into a context becomes an ARGB surface.
        scratch.bitmap = wxBitmap((w + 63) / 64 * 64, (h + 63) / 64 * 64, 32);
        scratch.dc = std::make_unique<wxMemoryDC>(scratch.bitmap);
        if (!scratch.dc->IsOk() || !SurfaceOf(*scratch.dc) ||
            cairo_image_surface_get_format(SurfaceOf(*scratch.dc)) != CAIRO_FORMAT_ARGB32)
        {
            scratch.dc.reset();
            return nullptr;
        }
    }
    return scratch.dc.get();
}

// A new scratch context on the same bitmap: a context takes its surface's
// device offset when it is made.
wxMemoryDC* RestartScratchDc()
{
    Scratch& scratch = GetState().scratch;
    scratch.dc.reset();
    scratch.dc = std::make_unique<wxMemoryDC>(scratch.bitmap);
    if (!scratch.dc->IsOk() || !CairoOf(*scratch.dc))
    {
        scratch.dc.reset();
        return nullptr;
    }
    return scratch.dc.get();
}

// What the check of new font settings draws: a line of text at a fractional
// device position, drawn the way objects draw theirs.
void DrawSample(wxDC& dc)
{
    dc.SetFont(wxFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS)));
    dc.SetTextForeground(wxColour(40, 80, 160));
    TextSprite::DrawTextLine(dc, "Wg Qy 17 ij", 13, 7);
}

// Draws the sample directly and through a picture at two zooms, on white, and
// tells whether every pixel agrees (to one level: two glyphs that overlap are
// composited one after the other directly, and together through a picture).
bool SamePixelsThroughPictures(int settingsIndex)
{
    const cairo_font_options_t* pOptions = GetState().fontSettings[settingsIndex].options;
    for (double scale : {0.37, 1.3})
    {
        const int width = 160, height = 40;
        wxBitmap direct(width, height, 24), composited(width, height, 24);
        wxMemoryDC directDc(direct), compositedDc(composited);
        for (wxMemoryDC* pDc : {&directDc, &compositedDc})
        {
            pDc->SetBackground(*wxWHITE_BRUSH);
            pDc->Clear();
            pDc->SetUserScale(scale, scale);
            if (!CairoOf(*pDc))
                return false;
            cairo_set_font_options(CairoOf(*pDc), pOptions);
        }
        DrawSample(directDc);
        TextSprite::Target target;
        if (!ReadTransform(CairoOf(compositedDc), target))
            return false;
        target.fontSettings = settingsIndex;
        std::unique_ptr<TextSprite> pSprite = TextSprite::Make(
            target, wxRect(0, 0, int(width / scale), int(height / scale)), DrawSample);
        if (!pSprite || pSprite->IsEmpty() || !pSprite->Draw(target))
            return false;
        cairo_surface_t* pA = SurfaceOf(directDc);
        cairo_surface_t* pB = SurfaceOf(compositedDc);
        if (!pA || !pB)
            return false;
        const int strideA = cairo_image_surface_get_stride(pA);
        const int strideB = cairo_image_surface_get_stride(pB);
        const unsigned char* pDataA = cairo_image_surface_get_data(pA);
        const unsigned char* pDataB = cairo_image_surface_get_data(pB);
        for (int y = 0; y < height; ++y)
        {
            const auto* pRowA = reinterpret_cast<const std::uint32_t*>(pDataA + y * strideA);
            const auto* pRowB = reinterpret_cast<const std::uint32_t*>(pDataB + y * strideB);
            for (int x = 0; x < width; ++x)
                for (int shift : {0, 8, 16})
                {
                    const int a = int((pRowA[x] >> shift) & 0xff);
                    const int b = int((pRowB[x] >> shift) & 0xff);
                    if (std::abs(a - b) > 1)
                        return false;
                }
        }
    }
    return true;
}

// The index of cr's font settings, checked once; -1 when pictures would not
// give the same pixels under them.
int FontSettingsIndex(cairo_t* cr)
{
    State& state = GetState();
    cairo_font_options_t* pOptions = MergedFontOptions(cr);
    for (std::size_t i = 0; i < state.fontSettings.size(); ++i)
    {
        if (cairo_font_options_equal(state.fontSettings[i].options, pOptions))
        {
            cairo_font_options_destroy(pOptions);
            return state.fontSettings[i].usable ? int(i) : -1;
        }
    }
    if (state.fontSettings.size() >= kMaxFontSettings)
    {
        cairo_font_options_destroy(pOptions);
        return -1;
    }
    state.fontSettings.push_back({pOptions, false});
    const int index = int(state.fontSettings.size() - 1);
    // The check's own pictures are not the page's.
    const std::size_t composited = state.composited;
    state.fontSettings[index].usable = SamePixelsThroughPictures(index);
    state.composited = composited;
    return state.fontSettings[index].usable ? index : -1;
}

} // namespace

struct TextSprite::Pixels
{
    cairo_surface_t* surface = nullptr;
    ~Pixels()
    {
        if (surface)
            cairo_surface_destroy(surface);
    }
};

TextSprite::PaintScope::PaintScope(wxDC& dc)
{
    State& state = GetState();
    state.scopeDc = nullptr;
    TextSprite::Target target;
    if (!ReadTransform(CairoOf(dc), target))
        return;
    target.fontSettings = FontSettingsIndex(static_cast<cairo_t*>(target.cairo));
    if (target.fontSettings < 0)
        return;
    state.scopeDc = &dc;
    state.scopeTarget = target;
}

TextSprite::PaintScope::~PaintScope()
{
    GetState().scopeDc = nullptr;
}

const TextSprite::Target* TextSprite::TargetFor(const wxDC& dc)
{
    State& state = GetState();
    if (state.scopeDc != &dc)
        return nullptr;
    Target now;
    if (!ReadTransform(CairoOf(dc), now) || now.cairo != state.scopeTarget.cairo ||
        now.scaleX != state.scopeTarget.scaleX || now.scaleY != state.scopeTarget.scaleY ||
        now.originX != state.scopeTarget.originX || now.originY != state.scopeTarget.originY)
        return nullptr;
    return &state.scopeTarget;
}

void TextSprite::DrawTextLine(wxDC& dc, const wxString& text, int x, int y)
{
    wxGraphicsContext* pGc = dc.GetGraphicsContext();
    if (pGc && dc.GetBackgroundMode() == wxBRUSHSTYLE_TRANSPARENT &&
        pGc->GetCompositionMode() == wxCOMPOSITION_OVER && dc.GetFont().IsOk() && !text.empty())
        pGc->DrawText(text, x, y);
    else
        dc.DrawText(text, x, y);
}

std::unique_ptr<TextSprite> TextSprite::Make(const Target& target, const wxRect& modelArea,
                                             const std::function<void(wxDC&)>& draw)
{
    State& state = GetState();
    if (target.fontSettings < 0 || std::size_t(target.fontSettings) >= state.fontSettings.size())
        return nullptr;
    // The area in device pixels, one pixel more on each side so that ink at
    // the area's edge is seen.
    const double left = std::floor(target.scaleX * modelArea.x + target.originX) - 1;
    const double top = std::floor(target.scaleY * modelArea.y + target.originY) - 1;
    const double right =
        std::ceil(target.scaleX * (double(modelArea.x) + modelArea.width) + target.originX) + 1;
    const double bottom =
        std::ceil(target.scaleY * (double(modelArea.y) + modelArea.height) + target.originY) + 1;
    if (!(right > left) || !(bottom > top) || (right - left) * (bottom - top) > kMaxPixels ||
        std::fabs(left) > 1e8 || std::fabs(top) > 1e8)
        return nullptr;
    const int width = int(right - left), height = int(bottom - top);

    wxMemoryDC* pDc = ScratchDc(width, height);
    if (!pDc)
        return nullptr;
    cairo_surface_t* pSurface = SurfaceOf(*pDc);
    unsigned char* pData = pSurface ? cairo_image_surface_get_data(pSurface) : nullptr;
    if (!pData)
        return nullptr;
    cairo_surface_t* pScratch = cairo_surface_reference(pSurface);
    const int stride = cairo_image_surface_get_stride(pScratch);
    for (int y = 0; y < height; ++y)
        std::memset(pData + y * stride, 0, std::size_t(width) * 4);
    cairo_surface_mark_dirty(pScratch);

    // The page's very transform, on a surface moved under it by whole pixels:
    // every coordinate goes through the same arithmetic as on the page. (A
    // transform moved instead would not do: text layout reads its position
    // back through the inverse transform, whose rounding depends on the
    // offset and decides glyphs that fall on a half pixel.) A new context
    // takes the surface's offset; so do the page's font settings.
    cairo_surface_set_device_offset(pScratch, -left, -top);
    pDc = RestartScratchDc();
    cairo_t* cr = pDc ? CairoOf(*pDc) : nullptr;
    bool drawn = false;
    if (cr)
    {
        pDc->SetDeviceOrigin(int(target.originX), int(target.originY));
        pDc->SetUserScale(target.scaleX, target.scaleY);
        cairo_set_font_options(cr, state.fontSettings[target.fontSettings].options);
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        if (m.xx == target.scaleX && m.yy == target.scaleY && m.xy == 0.0 && m.yx == 0.0 &&
            m.x0 == target.originX && m.y0 == target.originY)
        {
            draw(*pDc);
            // Ink drawn by a context that failed part way is not the text.
            drawn = !Failed(*pDc);
        }
    }
    cairo_surface_flush(pScratch);
    cairo_surface_set_device_offset(pScratch, 0, 0);
    cairo_surface_destroy(pScratch);
    if (!drawn)
        return nullptr;

    int minX = width, minY = height, maxX = -1, maxY = -1;
    for (int y = 0; y < height; ++y)
    {
        const auto* pRow = reinterpret_cast<const std::uint32_t*>(pData + y * stride);
        for (int x = 0; x < width; ++x)
        {
            if (!pRow[x])
                continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }

    std::unique_ptr<TextSprite> pSprite(new TextSprite);
    pSprite->m_pixels = std::make_unique<Pixels>();
    if (maxX >= 0)
    {
        // Ink on the edge may go on beyond it: no picture.
        if (minX == 0 || minY == 0 || maxX == width - 1 || maxY == height - 1)
            return nullptr;
        const int w = maxX - minX + 1, h = maxY - minY + 1;
        cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        if (cairo_surface_status(pSurface) != CAIRO_STATUS_SUCCESS)
        {
            cairo_surface_destroy(pSurface);
            return nullptr;
        }
        cairo_surface_flush(pSurface);
        unsigned char* pOut = cairo_image_surface_get_data(pSurface);
        const int outStride = cairo_image_surface_get_stride(pSurface);
        for (int y = 0; y < h; ++y)
            std::memcpy(pOut + y * outStride, pData + (minY + y) * stride + minX * 4,
                        std::size_t(w) * 4);
        cairo_surface_mark_dirty(pSurface);
        pSprite->m_pixels->surface = pSurface;
        pSprite->m_width = w;
        pSprite->m_height = h;
        pSprite->m_offsetX = int(left - target.originX) + minX;
        pSprite->m_offsetY = int(top - target.originY) + minY;
    }

    // Join the budget, emptying the least recently used pictures beyond it.
    state.inUse += pSprite->Bytes();
    pSprite->Touch();
    while (state.inUse > state.budget && state.oldest && state.oldest != pSprite.get())
        state.oldest->Release();
    return pSprite;
}

TextSprite::~TextSprite()
{
    Release();
}

void TextSprite::Release()
{
    State& state = GetState();
    if (m_listed)
    {
        (m_newer ? m_newer->m_older : state.newest) = m_older;
        (m_older ? m_older->m_newer : state.oldest) = m_newer;
        m_newer = m_older = nullptr;
        m_listed = false;
    }
    if (m_pixels)
    {
        state.inUse -= Bytes();
        m_pixels.reset();
    }
}

void TextSprite::Touch()
{
    State& state = GetState();
    if (m_listed && state.newest == this)
        return;
    if (m_listed)
    {
        (m_newer ? m_newer->m_older : state.newest) = m_older;
        (m_older ? m_older->m_newer : state.oldest) = m_newer;
    }
    m_newer = nullptr;
    m_older = state.newest;
    if (state.newest)
        state.newest->m_newer = this;
    state.newest = this;
    if (!state.oldest)
        state.oldest = this;
    m_listed = true;
}

bool TextSprite::Draw(const Target& target)
{
    if (!m_pixels)
        return false;
    Touch();
    ++GetState().composited;
    if (!m_pixels->surface)
        return true;
    cairo_t* cr = static_cast<cairo_t*>(target.cairo);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cr, m_pixels->surface, target.originX + m_offsetX,
                             target.originY + m_offsetY);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    return true;
}

void TextSprite::MoveBy(int dx, int dy)
{
    m_offsetX += dx;
    m_offsetY += dy;
}

bool TextSprite::IsEmpty() const
{
    return !m_pixels;
}

std::size_t TextSprite::Bytes() const
{
    return m_pixels ? std::size_t(m_width) * std::size_t(m_height) * 4 : 0;
}

std::size_t TextSprite::BytesInUse()
{
    return GetState().inUse;
}

std::size_t TextSprite::CompositedCount()
{
    return GetState().composited;
}

std::size_t TextSprite::BudgetBytes()
{
    return GetState().budget;
}

void TextSprite::SetBudgetBytes(std::size_t bytes)
{
    State& state = GetState();
    state.budget = bytes ? bytes : kDefaultBudget;
    while (state.inUse > state.budget && state.oldest)
        state.oldest->Release();
}
