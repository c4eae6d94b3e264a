/*
 * Ties class-name strings to the C++ types the factory is to build, documents in one call and
 * views in the other.
 */
#include "project/RegisterProjectClasses.h"

#include "framework/CDocViewFactory.h"
#include "project/CDeviceChain.h"
#include "project/CProject.h"
#include "project/CWorkspace.h"
#include "project/views/FCompareDialog.h"
#include "project/views/FDeviceChainPropertyPage.h"
#include "project/views/FProjectPropertyPage.h"
#include "project/views/FWorkspacePropertyPage.h"
#include "project/views/FSynchronizeStatus.h"

void RegisterProjectDocumentClasses(CDocViewFactory& factory) {
    factory.RegisterDocumentClass<CWorkspace>("CWorkspace");
    factory.RegisterDocumentClass<CProject>("CProject");
    factory.RegisterDocumentClass<CDeviceChain>("CDeviceChain");
}

// The names are plain strings that the compiler does not check against the types, so a renamed
// class needs its string changed by hand.
void RegisterProjectViewClasses(CDocViewFactory& factory) {
    factory.RegisterViewClass<FCompareDialog>("FCompareDialog");
    factory.RegisterViewClass<FSynchronizeStatus>("FSynchronizeStatus");
    factory.RegisterViewClass<FDeviceChainPropertyPage>("FDeviceChainPropertyPage");
    factory.RegisterViewClass<FProjectPropertyPage>("FProjectPropertyPage");
    factory.RegisterViewClass<FWorkspacePropertyPage>("FWorkspacePropertyPage");
}
