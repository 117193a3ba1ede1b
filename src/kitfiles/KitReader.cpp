/*
 * Passes a kit file to the reader of the given format and hands back the description that it
 * builds. It does not detect the format itself, so the caller must bring one that suits the file,
 * such as the answer of GetDrumKitFileType.
 */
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
    switch (format) {
    case dfKestu: return LoadDrumKitAutoFile(fileName);
    case dfKestuHR: return LoadDrumKitXml(fileName);
    case dfLM4: return ImportLm4Kit(fileName);
    case dfBattery: return ImportBatteryKit(fileName);
    case dfGeist: return ImportGeistKit(fileName);
    case dfGuru: return ImportGuruKit(fileName);
    // The one reader that uses chooseEngine.
    case dfGuruAll: return ImportGuruAllEnginesKit(fileName, chooseEngine);
    case dfSFZ: return ImportSfzKit(fileName);
    case df202: return ImportSr202Kit(fileName);
    case dfMpc:
    case dfKontakt:
    case dfUnknown: break;
    }
    return {};
}

} // namespace kestu::kitfiles
