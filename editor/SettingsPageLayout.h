#pragma once

#include <QString>

#include "editor/QuestionPageLayout.h"

namespace editor {

// A row label of the settings page: its place, caption and tooltip.
struct SettingsLabel {
    Slot slot;
    QString caption;
    QString tip;
};

// Where the settings page puts its controls (twips from the page's top-left corner)
// and what the host calls them; the editor window and the wizard each have their own.
struct SettingsPageLayout {
    Slot page;
    QString pageCaption;

    SettingsLabel nameLabel;  // bold
    Slot txtName;
    SettingsLabel countLabel;
    Slot txtNQ;
    SettingsLabel variantsLabel;
    Slot Combo1;
    SettingsLabel shieldLabel;
    Slot chkShield;
    SettingsLabel shuffleLabel;
    Slot chkBlock;
    SettingsLabel timeLabel;
    Slot chkTime;
    SettingsLabel secondsLabel;
    Slot txtTime;
    SettingsLabel bonusLabel;
    Slot chkFast;
    SettingsLabel bonusBeforeLabel;  // "За каждые оставшиеся"
    Slot txtFast;
    SettingsLabel bonusAfterLabel;  // "секунд по одному балу."
    Slot CheckNAns;
    Slot CheckOf;
};

const SettingsPageLayout& EditorSettingsLayout();
const SettingsPageLayout& WizardSettingsLayout();

}  // namespace editor
