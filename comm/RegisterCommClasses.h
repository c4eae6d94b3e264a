#pragma once
// Makes the communication documents creatable by class name. The templates that give them their display
// names are registered with the rest of the program's templates.

class CDocViewFactory;

// "CDataComm", "CLocalSession", "CRemoteSession", "CRS232Transport" and "CTelnetTransport"; also lets the
// application document's port scan have the new communications root create its transports.
void RegisterCommDocumentClasses(CDocViewFactory& factory);
