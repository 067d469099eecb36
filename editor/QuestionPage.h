#pragma once

#include <QGroupBox>
#include <QHash>
#include <QSet>
#include <QString>

#include <array>
#include <optional>

#include "editor/QuestionPageLayout.h"
#include "editor/core/QuestionRules.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

namespace forms {
class Image;
class Label;
class Line;
}  // namespace forms

namespace teststore {
class QuestionTable;
}

namespace editor {

class MediaPickerHost;
class MultiLineText;

// The question page: one question of the host's question table at a time, its answer
// editors by answer type, the navigation with its bound guards, the typed-answer
// editor and the attachment actions. The editor window and the wizard host the same
// page, each with its own layout; the table belongs to the host.
class QuestionPage : public QGroupBox {
    Q_OBJECT
public:
    QuestionPage(const QuestionPageLayout& layout, teststore::QuestionTable* table, MediaPickerHost* host,
                 QWidget* parent = nullptr);

    const QuestionPageLayout& Layout() const { return layout_; }
    teststore::QuestionTable* Table() const { return table_; }

    // The number in txtNow; none when it is not a whole number.
    std::optional<int> NowNumber() const;
    // The row of the question on screen (txtNow - 1); -1 when txtNow names no row of the table.
    int CurrentRow() const;

    // Answer types and variant rows.
    void SwitchAnswerType();
    // k: the entry chosen in the variant-count list, 0 to 4 for "2" to "6".
    void EnableVariantRows(int k);

    // Between the page and one row of the table. A row the table does not hold is
    // neither written nor shown.
    void StoreQuestion(int row, StoreMode mode = StoreMode::Navigation);
    void ShowQuestion(int row);
    // ShowQuestion of the row txtNow names as a freshly loaded test shows it: the
    // accepted-answer lists are not emptied first and the focus stays where it is.
    void ShowLoadedQuestion();

    // Navigation.
    void NextQuestion();
    void PreviousQuestion();
    void GuardNextQuestion();
    void GuardPreviousQuestion();
    void EndBoundFlash();

    // The typed-answer editor.
    void StartAddingAnswer();
    void AddAcceptedAnswer();
    void CancelAddingAnswer();
    void DeleteAcceptedAnswer();

    // Attachment actions.
    void PickQuestionMedia();
    void ShowMediaActions();
    void RemoveQuestionMedia();
    void RepickQuestionMedia();
    void CloseMediaActions();
    // The media picker's delivery for the question-media targets: the question on
    // screen gets the path at once, without a store step.
    void AttachMedia(const QString& path);
    // The rows whose reference is the file the author picked for them in this window:
    // the only attachments a save copies from the path the reference names (any other
    // reference may have been planted in data.tzv by anyone who can write there).
    QSet<int> PickedMediaRows() const;

    // Controls, named as in the editor window (their objectNames are the host's names).
    forms::Label* Label13;
    QLineEdit* txtBall;
    forms::Label* Label11;
    forms::Image* Image2;  // the question has no attachment
    forms::Image* Image3;  // it has one
    forms::Label* Label12;
    QPushButton* Command4;  // "<"
    QLineEdit* txtNow;
    QPushButton* Command3;  // ">"
    MultiLineText* txtQ;
    forms::Label* Label14;
    QComboBox* Combo2;
    forms::Line* Line1;
    std::array<forms::Label*, VariantRows> RowLabel;  // Label15..Label20 "№1".."№6"
    std::array<QLineEdit*, VariantRows> T;            // T1..T6
    std::array<QCheckBox*, VariantRows> C;            // C1..C6
    std::array<QRadioButton*, VariantRows> O;         // O1..O6
    std::array<QLineEdit*, VariantRows> B;            // B1..B6

    forms::Label* Label47;
    forms::Label* Label50;
    QListWidget* lstVar;
    QListWidget* lstVarBal;
    QLineEdit* txtVar;
    QLineEdit* txtVarBal;
    QPushButton* Command15;  // "ДОБАВИТЬ ВАРИАНТ"
    QPushButton* cmdVarDel;  // "Х"
    QPushButton* Command17;  // "ОТМЕНА"
    QPushButton* Command16;  // "ДОБАВИТЬ"
    QCheckBox* Check1;       // "Учитывать регистр"

    QGroupBox* framez;
    QPushButton* Command5;  // "Удалить файл из вопроса"
    QPushButton* Command6;  // "Редактировать путь к файлу"
    QPushButton* Command2;  // the frame's corner button

    QTimer* Timer1;  // ends the red flash of "<" and ">"

private:
    void Build();
    void Wire();
    void ShowRow(int row, bool emptyAnswerLists);
    AnswerControls ReadAnswerControls() const;
    std::optional<double> StoredTypeOfQuestionOnScreen() const;
    void SyncAnswerRows(QListWidget* clicked, QListWidget* other);
    void OpenPicker();
    void SetMediaIcons(bool hasMedia);
    void HideMediaActions();

    QuestionPageLayout layout_;
    teststore::QuestionTable* table_;
    MediaPickerHost* host_;
    QHash<int, QString> picked_;  // row -> the path last picked for it
};

}  // namespace editor
