#include "kitfiles/KitReader.h"

#include "kitfiles/BatteryImport.h"
#include "kitfiles/ContainerKit.h"
#include "kitfiles/GeistImport.h"
#include "kitfiles/GuruImport.h"
#include "kitfiles/Lm4Import.h"
#include "kitfiles/SfzImport.h"
#include "kitfiles/Sr202Import.h"
#include "kitfiles/XmlKit.h"

namespace kestu::kitfiles {

TKestuData ReadDrumKit(const std::string& fileName, TDrumKitFormat format, const TEngineChooser& chooseEngine)
{
    TKestuData data;
    switch (format) {
    case dfKestu: LoadDrumKitAutoFile(fileName, data); break;
    case dfKestuHR: LoadDrumKitXml(fileName, data); break;
    case dfLM4: ImportLm4Kit(fileName, data); break;
    case dfBattery: ImportBatteryKit(fileName, data); break;
    case dfGeist: ImportGeistKit(fileName, data); break;
    case dfGuru: ImportGuruKit(fileName, data); break;
    case dfGuruAll: ImportGuruAllEnginesKit(fileName, data, chooseEngine); break;
    case dfSFZ: ImportSfzKit(fileName, data); break;
    case df202: ImportSr202Kit(fileName, data); break;
    case dfMpc:
    case dfKontakt:
    case dfUnknown: break;
    }
    return data;
}

} // namespace kestu::kitfiles
