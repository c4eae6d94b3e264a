#include "comm/CPhonebookEntry.h"

#include "framework/Global.h"
#include "framework/ObjectWatch.h"

CPhonebookEntry::CPhonebookEntry() : mKey(NewKey()) { ObjectWatchInit("CPhonebookEntry"); }

CPhonebookEntry::~CPhonebookEntry() { ObjectWatchTerm("CPhonebookEntry"); }
