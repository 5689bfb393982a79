/*
 * Lookup by overloading: the compiler picks the function from the argument's type, and the body
 * returns a fixed string without looking at the value. The strings are literals, so callers may
 * keep the pointers and must not free them.
 */
#include "cformat.h"

const char* formatStr(int) { return "%d"; }
const char* formatStr(unsigned int) { return "%u"; }
const char* formatStr(long) { return "%ld"; }
const char* formatStr(short) { return "%hd"; }
// A float passed to printf is promoted to double, so it shares the double's format.
const char* formatStr(float) { return "%lf"; }
const char* formatStr(double) { return "%lf"; }
const char* formatStr(long double) { return "%lf"; }
const char* formatStr(char*) { return "%s"; }
// A char is shown as its number: 'A' prints as 65 in ASCII.
const char* formatStr(char) { return "%d"; }

const char* typeStr(int) { return "int"; }
const char* typeStr(unsigned int) { return "unsigned int"; }
const char* typeStr(long) { return "long int"; }
const char* typeStr(short) { return "short int"; }
const char* typeStr(float) { return "float"; }
const char* typeStr(double) { return "double"; }
const char* typeStr(long double) { return "long double"; }
const char* typeStr(char*) { return "char*"; }
const char* typeStr(char) { return "char"; }

// The name between the brackets is spelled as typeStr spells it, so CPoint<long> gives "long int"
// inside. Keep the two in step when adding a type.
const char* typeOf(const CPoint<int>&) { return "CPoint<int>"; }
const char* typeOf(const CPoint<long>&) { return "CPoint<long int>"; }
const char* typeOf(const CPoint<short>&) { return "CPoint<short int>"; }
const char* typeOf(const CPoint<double>&) { return "CPoint<double>"; }
const char* typeOf(const CPoint<long double>&) { return "CPoint<long double>"; }
const char* typeOf(const CPoint<float>&) { return "CPoint<float>"; }
const char* typeOf(const CPoint<char>&) { return "CPoint<char>"; }
const char* typeOf(const CRect<int>&) { return "CRect<int>"; }
const char* typeOf(const CRect<long>&) { return "CRect<long int>"; }
const char* typeOf(const CRect<short>&) { return "CRect<short int>"; }
const char* typeOf(const CRect<double>&) { return "CRect<double>"; }
const char* typeOf(const CRect<long double>&) { return "CRect<long double>"; }
const char* typeOf(const CRect<float>&) { return "CRect<float>"; }
const char* typeOf(const CRect<char>&) { return "CRect<char>"; }
