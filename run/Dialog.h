#pragma once

#include <QStringList>
#include <QWidget>

class QPushButton;

namespace forms {
class Image;
class Label;
class Line;
}  // namespace forms

namespace run {

class RunHost;

// The restore offer: shown at start-up instead of the test choice while a recovery file
// of the program folder waits. "Восстановить" resumes the interrupted run on the host
// (the run window, which owns the offer), "Отмена" drops it for a new one.
class Dialog : public QWidget {
    Q_OBJECT
public:
    Dialog(RunHost& host, const QString& programFolder, QWidget* owner);

    // The lines of the recovery file: 1 to 3 into the captions of Label3, Label5 and
    // Label6, 4 to 6 into their Tags, every further line into lstSh. Lines the file lacks
    // leave the design values.
    void TakeHandover(const QStringList& lines);

    // "Восстановить". A restore that cannot go on leaves the run window as it was at
    // start-up and the offer open; a test that cannot be used says so.
    void RestoreRun();
    // "Отмена": the recovery file goes and the test choice opens.
    void RefuseRestore();

    forms::Image* background;
    forms::Label* Label4;
    forms::Label* Label1;
    forms::Label* Label2;
    forms::Label* Label3;  // the test name; Tag: the saved score
    forms::Label* Labelg4[2];
    forms::Label* Label5;  // the testee; Tag: the row of the next question
    forms::Label* Label6;  // the date line; Tag: the remaining seconds ("0": no time limit)
    forms::Line* Line2;
    QPushButton* Command2;
    QPushButton* Command1;
    QStringList lstSh;  // the shuffle record

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Unload();

    RunHost& host_;
    const QString programFolder_;
    bool unloading_ = false;
};

}  // namespace run
