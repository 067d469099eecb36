#pragma once

#include <QDialog>
#include <QString>

#include "editor/PickerTarget.h"

class QComboBox;
class QPushButton;

namespace forms {
class DirList;
class DriveList;
class FileList;
class Image;
class Label;
class Line;
class MediaPlayer;
}  // namespace forms

namespace editor {

class MediaPickerHost;

// Joins a folder of the folder list and a file name: a root ("/") is followed by the
// name directly, any other folder by one "/" and the name.
QString PickedFilePath(const QString& folder, const QString& fileName);

// The media picker: drives, folders and the files of one kind, a preview of the
// clicked file, and "Открыть", which writes the file's full path straight into the
// opener, at the place the picker target names (PickerTarget).
// Openers create it, set the target and show it modally; it keeps nothing between openings.
class frmFiles : public QDialog {
    Q_OBJECT
public:
    explicit frmFiles(MediaPickerHost* opener, QWidget* parent = nullptr);
    ~frmFiles() override;

    // Held as the window's Tag, as the text of the number. (The type is written in full:
    // inside the class, PickerTarget names this function.)
    editor::PickerTarget PickerTarget() const;
    void SetPickerTarget(editor::PickerTarget target);

    void InitPicker();
    void SwitchMediaKind();
    void ChoosePattern();
    void ChangeDrive();
    void ChangeFolder();
    void PreviewFile();
    void DeliverPickedFile();
    void CancelPicker();

    forms::DriveList* Drive1;
    forms::DirList* Dir1;
    forms::FileList* File1;
    QComboBox* Combo2;  // media kind
    QComboBox* Combo1;  // file pattern of the kind
    forms::Image* Image1;
    forms::MediaPlayer* WM1;
    forms::Line* Line1;
    forms::Label* Label2;   // the current folder, or the full path of the clicked file
    QPushButton* Command2;  // "Отмена"
    QPushButton* Command1;  // "Открыть"

protected:
    void done(int result) override;

private:
    void ClearPreview();
    void PreviewFailed();
    void PlayerFailed();

    MediaPickerHost* opener_;
    QString playing_;  // the file handed to the player for the preview on show
};

}  // namespace editor
