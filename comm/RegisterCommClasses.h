#pragma once
// Makes the communication documents creatable by class name. The templates that give them their display
// names are registered with the rest of the program's templates.

class CDocViewFactory;

// "CDataComm", "CLocalSession", "CRemoteSession", "CRS232Transport" and "CTelnetTransport".
void RegisterCommDocumentClasses(CDocViewFactory& factory);
