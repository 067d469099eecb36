#pragma once

#include <QGroupBox>
#include <QStringList>

#include <optional>

#include "editor/SettingsPageLayout.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace forms {
class Label;
}

namespace editor {

// The general settings page: the test's name and the values of the settings line.
// The controls only hold values; the host takes them over (SettingsList) when the
// author moves on to the questions. The editor window and the wizard host the same
// page, each with its own layout.
class SettingsPage : public QGroupBox {
    Q_OBJECT
public:
    explicit SettingsPage(const SettingsPageLayout& layout, QWidget* parent = nullptr);

    const SettingsPageLayout& Layout() const { return layout_; }

    // chkTime and chkFast, ticked by the user or by code.
    void ToggleTimeLimit();
    void ToggleFastBonus();

    // Items 0 to 7 of the settings line as the controls hold them: question count and
    // variant count as they stand, the ticks as "1"/"0", the time limit and the bonus
    // seconds only while their boxes are ticked (else "0").
    QStringList SettingsList() const;

    // The number of question rows txtNQ asks for: the whole part of its number. A count
    // that cannot size the table (no number, below 1, above the most rows a test can
    // hold) is reported in a message and gives none.
    std::optional<int> CheckedQuestionRows() const;

    QLineEdit* txtName;
    QLineEdit* txtNQ;
    QComboBox* Combo1;  // variant count "2".."6"
    QCheckBox* chkShield;
    QCheckBox* chkBlock;
    QCheckBox* chkTime;
    QLineEdit* txtTime;
    QCheckBox* chkFast;
    QLineEdit* txtFast;
    QCheckBox* CheckNAns;  // "Отчёт о неправильных ответах"
    QCheckBox* CheckOf;    // "Отключить оформление"

    forms::Label* nameLabel;
    forms::Label* countLabel;
    forms::Label* variantsLabel;
    forms::Label* shieldLabel;
    forms::Label* shuffleLabel;
    forms::Label* timeLabel;
    forms::Label* secondsLabel;
    forms::Label* bonusLabel;
    forms::Label* bonusBeforeLabel;
    forms::Label* bonusAfterLabel;

private:
    SettingsPageLayout layout_;
};

}  // namespace editor
