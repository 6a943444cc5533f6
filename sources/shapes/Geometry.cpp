/*
 * Measures distances between pixel points and segments, builds the path of a linked model's file
 * under the user's documents folder, and converts byte strings to and from hexadecimal or through
 * a repeating-key XOR. The distance functions use IntDot for integer dot products and finish with
 * PointDistance on closest points truncated to pixels. FromHex rejects a character when
 * HexDigitValue returns -1 for it.
 */
#include "shapes/Geometry.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace
{
// Dot products of pixel vectors; 64-bit so that far-apart points cannot
// overflow.
double IntDot(const wxPoint& a, const wxPoint& b)
{
    return static_cast<double>(static_cast<int64_t>(a.x) * b.x + static_cast<int64_t>(a.y) * b.y);
}

double Clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}
} // namespace

double PointDistance(const wxPoint& a, const wxPoint& b)
{
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

double SegmentToSegmentDistance(const wxPoint& p1, const wxPoint& p2, const wxPoint& q1,
                                const wxPoint& q2)
{
    const wxPoint d1 = p2 - p1;
    const wxPoint d2 = q2 - q1;
    const wxPoint r = q1 - p1;
    const double a = IntDot(d1, d1);
    const double e = IntDot(d2, d2);
    if (a == 0.0)
        return PointDistance(p1, q1);
    if (e == 0.0)
        return PointDistance(q1, p1);

    const double b = IntDot(d1, d2);
    const double c = IntDot(r, d1);
    const double f = IntDot(r, d2);
    const double denom = a * e - b * b;

    // s and t are the positions, from 0 to 1, of the closest points along each segment; parallel
    // segments (denom zero) start from s = 0. Example: (0,0)-(10,0) against (5,5)-(5,-5) gives a =
    // e = 100, b = 0, c = 50, f = -50, so s = t = 0.5, both closest points are (5,0) and the
    // distance is 0.
    double s = denom != 0.0 ? Clamp01((e * c - b * f) / denom) : 0.0;
    double t = (b * s - f) / e;
    // A t that falls off the second segment is pinned to that segment's nearer end, and s is then
    // recomputed as the projection of that end onto the first segment.
    if (t < 0.0)
    {
        t = 0.0;
        s = Clamp01(c / a);
    }
    else if (t > 1.0)
    {
        t = 1.0;
        s = Clamp01((c + b) / a);
    }
    const wxPoint closestP(static_cast<int>(p1.x + s * d1.x), static_cast<int>(p1.y + s * d1.y));
    const wxPoint closestQ(static_cast<int>(q1.x + t * d2.x), static_cast<int>(q1.y + t * d2.y));
    return PointDistance(closestP, closestQ);
}

double PointToSegmentDistance(const wxPoint& p, const wxPoint& a, const wxPoint& b)
{
    const wxPoint ab = b - a;
    const double len2 = IntDot(ab, ab);
    double t = 0.0;
    if (len2 != 0.0)
        t = Clamp01(IntDot(p - a, ab) / len2);
    const wxPoint proj(static_cast<int>(a.x + t * ab.x), static_cast<int>(a.y + t * ab.y));
    return PointDistance(p, proj);
}

double DotProduct(const wxRealPoint& a, const wxRealPoint& b)
{
    return a.x * b.x + a.y * b.y;
}

double UprightAngle(double x1, double y1, double x2, double y2)
{
    double a = std::atan2(y2 - y1, x2 - x1);
    // Folds the angle into the half-turn that reads upright: a leftward segment, where atan2 gives
    // pi, becomes 2pi, which turns like 0.
    if (a > M_PI / 2)
        a += M_PI;
    else if (a < -M_PI / 2)
        a += M_PI;
    return a;
}

int FloorHalf(int value)
{
    int half = value / 2;
    // Integer division truncates toward zero, so a negative odd value needs one less: -3 / 2 gives
    // -1, which becomes -2.
    if (value % 2 != 0 && value < 0)
        --half;
    return half;
}

wxString GetDefaultModelPath(const wxString& path)
{
    wxString name, ext;
    // Only the name and extension of path are kept; its folder is dropped.
    wxFileName::SplitPath(path, nullptr, &name, &ext);
    const wxString sep(wxFileName::GetPathSeparator());
    return wxStandardPaths::Get().GetDocumentsDir() + sep + "HexlumeModels" + sep + name + "." +
           ext;
}

std::string ToHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes)
    {
        out += digits[c >> 4];
        out += digits[c & 0x0f];
    }
    return out;
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string FromHex(const std::string& hex)
{
    // The even length checked here keeps hex[i + 1] inside the string.
    if (hex.size() % 2 != 0)
        throw std::invalid_argument("hex length must be even");
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2)
    {
        const int hi = HexDigitValue(hex[i]);
        const int lo = HexDigitValue(hex[i + 1]);
        if (hi < 0 || lo < 0)
            throw std::invalid_argument("invalid hex digit");
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

std::string XorWithKey(const std::string& data, const std::string& key)
{
    std::string out = data;
    if (key.empty())
        return out;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
    return out;
}
