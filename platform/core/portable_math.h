// Sine, cosine and 2^x that give the same bits on every compiler, standard library and machine.
// The platform's maths library may round these differently from one system to the next; where a
// result feeds the game's state (a rotated object's position, an eased tween value) one unit in
// the last place is enough to make a replay drift, so the game uses these instead. They are made
// of IEEE additions and multiplications only (with contraction off, see cmake/FloatingPoint.cmake),
// and agree with a good maths library to within about one unit in the last place.
//
// Sin and Cos take radians and are accurate for |x| below about 800,000; beyond that they are
// still the same everywhere, but less accurate. Exp2 is exact at whole numbers. NaN gives NaN;
// Sin/Cos of an infinity give NaN, Exp2 gives infinity or 0 as the library does.
// The float forms work in double and round once.
#pragma once

namespace platform {

double Sin(double radians);
double Cos(double radians);
double Exp2(double x);

inline float Sin(float radians) { return static_cast<float>(Sin(static_cast<double>(radians))); }
inline float Cos(float radians) { return static_cast<float>(Cos(static_cast<double>(radians))); }
inline float Exp2(float x) { return static_cast<float>(Exp2(static_cast<double>(x))); }

}  // namespace platform
