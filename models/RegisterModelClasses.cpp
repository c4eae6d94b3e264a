/*
 * Pairs document class names with the C++ types behind them in the factory it is handed, models in
 * one function and bus accessories in the other; it keeps no state of its own.
 */
#include "models/RegisterModelClasses.h"

#include "framework/CDocViewFactory.h"
#include "models/CDQ5746.h"
#include "models/CDQ5746e.h"
#include "models/CDQ310.h"
#include "models/CDQ3612.h"
#include "models/CDQ5705.h"
#include "models/CDQ5712.h"
#include "models/CDQ5713.h"
#include "models/CDQ5790.h"
#include "models/CDQ57xxBusAutoMixer.h"
#include "models/CDQ57xxQuiblet.h"

void RegisterModelDocumentClasses(CDocViewFactory& factory) {
    factory.RegisterDocumentClass<CDQ5790>("CDQ5790");
    factory.RegisterDocumentClass<CDQ5746e>("CDQ5746e");
    factory.RegisterDocumentClass<CDQ5746>("CDQ5746");
    factory.RegisterDocumentClass<CDQ5713>("CDQ5713");
    factory.RegisterDocumentClass<CDQ5712>("CDQ5712");
    factory.RegisterDocumentClass<CDQ5705>("CDQ5705");
    // These two strings repeat ClassName in DQ310Traits and DQ3612Traits, so renaming either class
    // has to reach both places.
    factory.RegisterDocumentClass<CDQ310>("CDQ310");
    factory.RegisterDocumentClass<CDQ3612>("CDQ3612");
}

void RegisterAccessoryDocumentClasses(CDocViewFactory& factory) {
    factory.RegisterDocumentClass<CDQ57xxBusAutoMixer>("CDQ57xxBusAutoMixer");
    factory.RegisterDocumentClass<CDQ57xxQuiblet>("CDQ57xxQuiblet");
}
