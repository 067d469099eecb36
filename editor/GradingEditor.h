#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>

#include "editor/GradingEditorLayout.h"
#include "editor/core/GradingRules.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace forms {
class Label;
}

namespace editor {

class MultiLineText;

// The default conclusion of a new range: "Вывод, выдаваемый при набирании баллов от "
// from " до " to "% из всех возможных. Исправьте этот текст на нужный вам."
QString DefaultConclusionText(const QString& from, const QString& to);

// The grading of a test on the host's background page: the test kind, the five
// grading bands of a knowledge test (Frame4) and the conclusion ranges of a
// psychological one (Frame5). The editor window and the wizard host the same editor,
// each with its own layout; the controls are children of the host's page.
class GradingEditor : public QObject {
    Q_OBJECT
public:
    GradingEditor(const GradingEditorLayout& layout, QWidget* page, QObject* parent = nullptr);

    const GradingEditorLayout& Layout() const { return layout_; }

    // The settings page's "Отчёт о неправильных ответах", which a psychological test
    // unticks and disables.
    void SetReportBox(QCheckBox* CheckNAns);

    // Test kind (Combo3).
    void SwitchTestKind();

    // Bands: `upper` is the number of the changed upper-bound box (4, 6, 8 or 10).
    void ChainBandLimits(int upper);

    using BandCheck = editor::BandCheck;
    // CheckBandBounds on the ten boxes. Checked for both kinds, since the bands are kept
    // while hidden.
    BandCheck CheckBands() const;
    // CheckBands with its message when it fails ("Значение должно быть числовым." or the
    // grading error); true when it passed.
    bool ReportBandCheck() const;

    // Conclusion ranges.
    void BeginConclusionRange();
    // The upper bound of the range being added; true when it is accepted.
    bool CheckRangeEnd();
    void AddConclusionRange();
    void RemoveLastConclusionRange();
    void SelectConclusionRange(QListWidget* clicked);
    void EditConclusionText();

    // What the loader fills: the ten bounds in the order Text1 to Text10 (an item the
    // lists do not hold gives the empty text), and one range after another.
    void SetBandBounds(const QStringList& from, const QStringList& to);
    void AppendConclusionRange(const QString& from, const QString& to, const QString& conclusion);
    int RangeCount() const { return int(psyTestAns.size()); }
    // Whether the entry row of a new range is uncovered.
    bool IsAddingRange() const;

    // tst.tzv as the editor of the chosen kind holds it: the kind, then its grading
    // lines; empty when no kind is chosen.
    QStringList GradingList() const;

    forms::Label* kindLabel;
    QComboBox* Combo3;

    QGroupBox* Frame4;
    std::array<forms::Label*, BandCount> bandName;
    // Text[1] to Text[12] are the boxes Text1 to Text12 (Text[0] is unused, null):
    // Text1 to Text10 the bands' bounds, Text11 and Text12 the new range's bounds.
    std::array<QLineEdit*, 13> Text{};

    QGroupBox* Frame5;
    QListWidget* lstPsy1;  // lower bounds ("ОТ")
    QListWidget* lstPsy2;  // upper bounds ("ДО")
    MultiLineText* txtPsy;
    QPushButton* Command13;  // "Удалить вывод"
    QPushButton* Command12;  // "Добавить вывод"
    QPushButton* Command14;  // "+"

    // Hidden list: the conclusion texts, row by row beside lstPsy1 and lstPsy2.
    QStringList psyTestAns;

private:
    void Build(QWidget* page);
    void Wire();
    void ShowConclusion(int row);
    void ShowHint(const QString& hint);
    void ConclusionTextChanged();
    void ClearRangeSelection();

    GradingEditorLayout layout_;
    QPointer<QCheckBox> reportBox_;
    bool showing_ = false;      // a range's own text is being put on screen
    bool showingHint_ = false;  // the hint is no conclusion
};

}  // namespace editor
