#pragma once

#include "controls/VstAnimationButton.h"
#include "controls/VstKnob.h"
#include "controls/VstLabel.h"
#include "controls/VstPanel.h"
#include "controls/VstSliderBase.h"
#include "editor/skin/SkinConfig.h"
#include "editor/skin/SkinManager.h"

namespace kestu::editor {

/// Black for a text that is no number.
platform::TColor SkinColorToInt(std::string_view text);

/// The skin of one window: its configuration and images, and the usual ways of putting them on a control.
class TSkin {
public:
    /// Loads the folder that the options name, or failing that another. False when there is none at all.
    [[nodiscard]] bool Load();
    /// Why images of the last load are missing, for the user; empty when all went well.
    const std::string& LoadError() const { return fLoadError; }
    /// The folder that was loaded; empty while there is none.
    const std::string& Directory() const { return fManager.SkinDirectory; }

    const TSkinConfig& Config() const { return fConfig; }
    /// Null when the skin has no such image.
    platform::TSharedBitmap Image(std::string_view name) const { return fManager.GetSkinItemBitmap(name); }

    /// The images for off and on, and the colour of the buttons' captions.
    void Dress(controls::TVstAnimationButton& button, const TButtonInfo& images) const;
    /// The look of the wide buttons in the display area and the layer row.
    void DressAsWideButton(controls::TVstAnimationButton& button) const;
    void Dress(controls::TVstKnob& knob, const TKnobInfo& images) const;
    void Dress(controls::TVstSliderBase& slider) const;
    void Dress(controls::TVstPanel& panel, std::string_view background) const;
    /// For the labels that a skin may hide: shows or hides one, and colours it.
    void Dress(controls::TVstLabel& label, std::string_view color) const;

private:
    void LoadConfig(const std::string& folder);

    TSkinConfig fConfig;
    TSkinManager fManager;
    std::string fLoadError;
};

} // namespace kestu::editor
