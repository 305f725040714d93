/*
 * Puts the program's questions and messages to the user as modal Qt dialogs over FParent. Each
 * call blocks until the user answers and turns the answer into a plain string or bool, so that
 * callers handle no Qt types. Texts handed in are shown as they come; the fixed texts of the
 * overwrite question are translated here.
 */
#include "hierarchy/ui/UserDialogs.h"

#include "productdb/catalogue/HeaderTexts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace trellisor {

namespace {

QString Translated(const char* Text) { return QString::fromStdString(TranslateText(Text)); }

}  // namespace

std::string QtNameFilter(const std::string& Filter)
{
  const QStringList Parts = QString::fromStdString(Filter).split('|');
  QStringList Filters;
  // Parts are taken in pairs, so a last description without a pattern is dropped.
  for (qsizetype I = 0; I + 1 < Parts.size(); I += 2) {
    QString Pattern = Parts[I + 1];
    // Qt separates patterns by spaces: "*.csv;*.txt" becomes "*.csv *.txt".
    Pattern.replace(';', ' ');
    const QString& Description = Parts[I];
    // Qt reads the patterns from the brackets, so "CSV files" with "*.csv" becomes "CSV files
    // (*.csv)".
    Filters << (Description.contains('(' + Pattern + ')') ? Description : Description + " (" + Pattern + ')');
  }
  return Filters.join(";;").toStdString();
}

std::string TQtUserDialogs::SaveFileName(const TSaveDialogOptions& Dialog)
{
  QFileDialog FileDialog(FParent, QString::fromStdString(Dialog.Title));
  FileDialog.setObjectName("SaveDialog");
  FileDialog.setAcceptMode(QFileDialog::AcceptSave);
  FileDialog.setFileMode(QFileDialog::AnyFile);
  FileDialog.setNameFilter(QString::fromStdString(QtNameFilter(Dialog.Filter)));
  FileDialog.setDefaultSuffix(QString::fromStdString(Dialog.DefaultExt));
  FileDialog.setOption(QFileDialog::DontConfirmOverwrite, !Dialog.OverwritePrompt);
  if (FileDialog.exec() != QDialog::Accepted || FileDialog.selectedFiles().isEmpty())
    return std::string();
  return FileDialog.selectedFiles().constFirst().toStdString();
}

bool TQtUserDialogs::ConfirmOverwrite(const std::vector<std::string>& Files)
{
  QString Text = Translated("These files exist already:") + '\n';
  for (const std::string& File : Files)
    Text += '\n' + QString::fromStdString(File);
  Text += "\n\n" + Translated("Do you want to replace them?");
  // No is the default button, so that Enter replaces nothing; an answer other than Yes counts as a
  // refusal.
  return QMessageBox::question(FParent, Translated("Confirm Save As"), Text, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

void TQtUserDialogs::ShowMessage(const std::string& Text)
{
  QMessageBox::information(FParent, QStringLiteral("Trellisor"), QString::fromStdString(Text));
}

void TQtUserDialogs::ShowError(const std::string& Text)
{
  QMessageBox::critical(FParent, QStringLiteral("Trellisor"), QString::fromStdString(Text));
}

}  // namespace trellisor
