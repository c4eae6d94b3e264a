/*
 * Calls the object watch with the class name at construction and destruction.
 */
#include "framework/CString.h"

#include "framework/ObjectWatch.h"

CString::CString() { ObjectWatchInit("CString"); }
CString::~CString() { ObjectWatchTerm("CString"); }
