/*
 * Reports each object's creation and destruction to ObjectWatch under one name.
 */
#include "comm/CRemoteSession.h"

#include "framework/ObjectWatch.h"

CRemoteSession::CRemoteSession() : CSessionDocument("Remote") { ObjectWatchInit("CRemoteSession"); }

CRemoteSession::~CRemoteSession() { ObjectWatchTerm("CRemoteSession"); }
