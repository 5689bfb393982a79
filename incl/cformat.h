// Names of scalar and geometry types and their print formats.
#pragma once
#include "crect.h"

// The argument serves only to select the overload. A type without one of its own, such as unsigned
// long, is ambiguous and does not compile, so a new type needs a line here and in typeStr.
const char* formatStr(int);
const char* formatStr(unsigned int);
const char* formatStr(long);
const char* formatStr(short);
const char* formatStr(float);
const char* formatStr(double);
const char* formatStr(long double);
const char* formatStr(char*);
const char* formatStr(char);

// Takes char* only: a const char* finds no match.
const char* typeStr(int);
const char* typeStr(unsigned int);
const char* typeStr(long);
const char* typeStr(short);
const char* typeStr(float);
const char* typeStr(double);
const char* typeStr(long double);
const char* typeStr(char*);
const char* typeStr(char);

// Taken by reference, so asking for a name copies no geometry. There is no overload for unsigned
// int elements.
const char* typeOf(const CPoint<int>&);
const char* typeOf(const CPoint<long>&);
const char* typeOf(const CPoint<short>&);
const char* typeOf(const CPoint<double>&);
const char* typeOf(const CPoint<long double>&);
const char* typeOf(const CPoint<float>&);
const char* typeOf(const CPoint<char>&);
const char* typeOf(const CRect<int>&);
const char* typeOf(const CRect<long>&);
const char* typeOf(const CRect<short>&);
const char* typeOf(const CRect<double>&);
const char* typeOf(const CRect<long double>&);
const char* typeOf(const CRect<float>&);
const char* typeOf(const CRect<char>&);
