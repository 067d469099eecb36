#pragma once

#include <QDialog>

namespace forms {
class Image;
class Label;
class Shape;
}  // namespace forms

namespace run {

class RunHost;

// Told by the yes zone when the exit record cannot be written; the recovery file then
// stays.
inline const QString ExitNotRecordedMessage =
    QStringLiteral("Выход из тестирования не удалось записать в журнал! Обратитесь к преподавателю.");

// The exit confirmation during a run, shown modal over the run window, its host: the yes
// zone abandons the run, the no zone closes the confirmation and the run goes on.
class frmExit : public QDialog {
    Q_OBJECT
public:
    frmExit(RunHost& host, const QString& programFolder, QWidget* owner);

    // The yes zone: the exit record is written, then the recovery file goes, and the
    // program ends. A record that cannot be written is told and keeps the file.
    void ExitRunner();

    forms::Image* background;
    forms::Shape* Shape1;  // ring around the yes oval
    forms::Shape* Shape2;  // ring around the no oval
    forms::Label* Label4;
    forms::Label* Label1;  // yes zone
    forms::Label* Label2;  // no zone

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    RunHost& host_;
    const QString programFolder_;
};

}  // namespace run
