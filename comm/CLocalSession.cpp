#include "comm/CLocalSession.h"

#include "framework/ObjectWatch.h"

CLocalSession::CLocalSession() : CSessionDocument("Local") { ObjectWatchInit("CLocalSession"); }

CLocalSession::~CLocalSession() { ObjectWatchTerm("CLocalSession"); }

// No transport class exists to probe with or to make yet.
bool CLocalSession::Autoscan() { return false; }

bool CLocalSession::CreateTransports(bool) { return false; }
