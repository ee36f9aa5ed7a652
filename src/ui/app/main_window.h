#pragma once
// Veltrano, a QSL card designer. Map of the program (arrows point down only):
//
//   veltrano_core   model/ (CardProject, element table, colours), files/ (item text, project
//                   and settings files, pictures), adif/ (ADIF reader), render/ (the card as
//                   a composed value, the card and sheet painters, a contact taken onto a card)
//   veltrano_ui     common/ (twips, centring, palette roles, the prompts seam),
//                   app/ (this main window: the data editor that owns the CardProject, start-up,
//                   settings dialog, commands; it connects the other windows' signals),
//                   designer/ (shows the composed card, dragging), output/ (capture, preview,
//                   printing), adif/ (import list), help/
//
// The main window holds the one CardProject; no other window includes this header: they emit
// signals (close, reset, a contact taken, a style chosen) that this window connects. Each field
// has one home control here and the two are kept in step both ways: every change goes through
// the card's history (core/model/card_history.h), and the controls show the card whenever the
// history says it changed.
#include "core/adif/contact.h"
#include "core/files/picture_file.h"
#include "core/model/card_history.h"
#include "core/model/card_project.h"
#include "ui/common/prompts.h"
#include "ui/common/window_helpers.h"
#include "ui/designer/designer_window.h"
#include "ui/help/help_window.h"
#include "ui/output/export_dialogs.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <optional>

class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QGroupBox;

namespace veltrano {

class SwitchBox;
struct QsoRecord;

constexpr int kRecentProjects = 8;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(AppContext ctx, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Start-up: OS style from the settings file, the log switches, and the settings dialog
    // first when no valid style is stored. Shows this window or the dialog.
    void startUp();

    CardProject &project() { return m_p; }
    CardHistory &history() { return m_history; }
    const AppContext &context() const { return m_ctx; }

    // Model to controls: every text, size, face and colour shows in its home control.
    void showModel();
    // Sets a switch through its check box; its handling runs only on a real change.
    void setSwitch(Switch s, int value);
    void setWinver(const QString &style);

    // The designer, created hidden on first use.
    DesignerWindow *designer();
    DesignerWindow *existingDesigner() const { return m_designer; }
    HelpWindow *helpWindow() const { return m_help; }

    // Commands (menu entries and buttons).
    void openDesigner();
    void closeDesigner();
    void resetDesigner();
    void openSettings();
    void open_data();
    // "Новый": a clean card as at start, after asking about unsaved changes.
    void new_data();
    // "Сохранить": to the card's own project file, or as "Сохранить проект" where it has none.
    void save_current();
    // "Выход": the program ends as its window closes, asking about unsaved changes.
    void exit_app();
    // "Печать…": the print dialog, then the sheet of the designer's count on the printer chosen.
    void print_dialog();
    // The projects last opened or saved, newest first (at most kRecentProjects).
    QStringList recentProjects() const { return m_recent; }
    // A project from "Последние проекты"; a file gone is said so and dropped from the list.
    void openRecent(const QString &path);
    // Reads a project file into the card; a file that does not read gives the usual message.
    bool openProject(const QString &path);
    void save_data();
    // Writes the card to `path`; false when it was not written (the user was told why).
    bool saveProjectTo(const QString &path);
    // Before the card is replaced in a way its history cannot bring back (another project, the
    // program ending): a card changed since it was last saved or opened asks whether to save it
    // first. False when the command must stop: "Отмена", or a save cancelled or failed.
    bool settleUnsavedCard();
    void exportCardCommand();
    void exportSheetCommand();
    // The card as the designer would show it now: composed from the model (by the designer
    // where one exists), so an export never needs the designer open.
    CardComposition composedCard();
    // What the designer's Combo1 says, "1" before the designer was ever opened.
    QString cardsPerSheet() const;
    void importAdif();
    void applyImported(const Contact &c);
    void cardsFromLog();
    void printerCalibration();
    void labelsFromLog();
    void clearCardCommand();
    void clearLogCommand();
    void sampleCommand();
    void fontCommand();
    void colourCommand();
    void chooseBackground();
    void removeBackground();
    void undo() { m_history.undo(); }
    void redo() { m_history.redo(); }
    void showHelp();
    void showAbout();
    void load_background();
    void showOpenedBackground();

protected:
    void paintEvent(QPaintEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    // A window that needs the user's attention disables this one; the focus comes back to
    // where it was when this window is enabled again.
    void disableForDialog();
    void buildControls();
    void buildMenus();
    void bindControls();
    void showElementStyle(int i);
    // The card changed (a step done, undone or redone): its controls and the designer show it.
    void showCardChange(CardChanges parts);
    // `background` in the frame "Фоновый рисунок (4:3)".
    void showPicture();
    // "Растянуть" or "Заполнить": how the picture covers the card, one step of the history.
    void setPictureFit(PictureFit fit);
    void setLogBoxEditable(int logIndex, bool editable);
    SwitchBox *switchBox(Switch s) const;
    void onSwitchChanged(Switch s);
    void logOnHandler();
    void secondRowHandler();
    void logWhiteHandler();
    void setProjectCaption(const QString &fileName);
    // `atStart`: the first start's question, whose answer is part of the card the program starts
    // with; afterwards a changed style is a step of the card's history, like any other change.
    void openSettingsDialog(bool atStart = false);
    void rememberRecent(const QString &path);
    void forgetRecent(const QString &path);
    void storeRecent();
    void showRecentMenu();

    AppContext m_ctx;
    CardProject m_p;
    CardHistory m_history{m_p};
    // The path last loaded (or tried) into `background`; the picture is read again only when
    // `pictpath` differs from it.
    std::optional<QString> m_loadedPictPath;
    // A picture chosen again, or named again by an undone step's path, is held once.
    PictureCache m_pictures;
    // The project file the card was last saved to or opened from; empty for a new card.
    QString m_projectPath;
    QStringList m_recent;
    QMenu *m_recentMenu = nullptr;
    QAction *m_pictureStretch = nullptr;
    QAction *m_pictureFill = nullptr;

    std::array<QLineEdit *, kElementCount> m_editor{};
    std::array<QLineEdit *, kElementCount> m_size{};
    std::array<QLineEdit *, kLogFieldCount> m_log{};
    SwitchBox *m_check1 = nullptr; // second_row_on
    SwitchBox *m_check2 = nullptr; // log_white
    SwitchBox *m_check3 = nullptr; // log_on
    QLineEdit *m_text23 = nullptr; // pictpath
    QLineEdit *m_text37 = nullptr; // winver
    QLabel *m_image1 = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;

    ExportDialogs m_export{m_ctx};
    QPointer<QWidget> m_focusBeforeDialog;
    QPointer<DesignerWindow> m_designer;
    QPointer<HelpWindow> m_help;
    // "Настройка" and the import list, windows of their own: closed with the main window.
    QPointer<QWidget> m_settingsDialog;
    QPointer<QWidget> m_importWindow;
};

} // namespace veltrano
