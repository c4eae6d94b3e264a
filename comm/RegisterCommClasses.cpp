#include "comm/RegisterCommClasses.h"

#include "comm/CDataComm.h"
#include "comm/CLocalSession.h"
#include "comm/CRS232Transport.h"
#include "comm/CRemoteSession.h"
#include "comm/CTelnetTransport.h"
#include "framework/CDocViewFactory.h"

void RegisterCommDocumentClasses(CDocViewFactory& factory) {
    factory.RegisterDocumentClass<CDataComm>("CDataComm");
    factory.RegisterDocumentClass<CLocalSession>("CLocalSession");
    factory.RegisterDocumentClass<CRemoteSession>("CRemoteSession");
    factory.RegisterDocumentClass<CRS232Transport>("CRS232Transport");
    factory.RegisterDocumentClass<CTelnetTransport>("CTelnetTransport");
}
