// Distances between points and segments, the default place of a linked model
// file, and a few small byte-string helpers.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <string>

// Shortest distance between the segments p1-p2 and q1-q2 (closest points
// truncated to whole pixels). A zero-length segment is measured from its start
// point to the other segment's start point.
double SegmentToSegmentDistance(const wxPoint& p1, const wxPoint& p2, const wxPoint& q1,
                                const wxPoint& q2);

// Where the file of a linked model would be in the default models folder:
// Documents/HexlumeModels/name.ext (the dot is always there).
wxString GetDefaultModelPath(const wxString& path);

double PointDistance(const wxPoint& a, const wxPoint& b);
// Distance from p to the segment a-b, the projected point truncated to pixels.
double PointToSegmentDistance(const wxPoint& p, const wxPoint& a, const wxPoint& b);
double DotProduct(const wxRealPoint& a, const wxRealPoint& b);
// Direction of the segment from (x1, y1) to (x2, y2), turned by half a turn
// when a text along it would read upside down.
double UprightAngle(double x1, double y1, double x2, double y2);
// Halving that rounds toward minus infinity.
int FloorHalf(int value);

// Two lower-case hexadecimal digits per byte, high half first.
std::string ToHex(const std::string& bytes);
// Reads pairs of digits of either case; throws std::invalid_argument on an odd
// length or a character that is not a digit.
std::string FromHex(const std::string& hex);
// 0 to 15 for a hexadecimal digit, -1 otherwise.
int HexDigitValue(char c);
// Each byte combined with the key byte at the same position modulo the key's
// length; an empty key leaves the data as it is.
std::string XorWithKey(const std::string& data, const std::string& key);
