#pragma once
// Builds one database of the sample data set from its SQL script: the build runs this for every
// script under data/sample/, so the databases the program starts on are always made from their
// readable source.

#include "platform/Error.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace trellisor {

// A script that cannot be read or run, or a database that cannot be written. The message names the
// script file and, for a failing statement, the line the statement starts on.
class ESampleDatabaseError : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

// Runs every statement of Script, in order, on a new, empty, unenciphered database and puts that
// database at DatabaseFile, replacing the file that was there. The database is built beside the
// target under a temporary name and renamed into place only when the whole script ran, so a
// failing script never leaves a partly filled database that a later build would take as done.
// ScriptName names the script in messages.
void MakeSampleDatabase(std::string_view Script, const std::string& ScriptName, const std::string& DatabaseFile);

// The same with the script read from ScriptFile.
void MakeSampleDatabaseFromFile(const std::string& ScriptFile, const std::string& DatabaseFile);

// Line (from 1) of the first character of Text[Offset..] that is neither blank nor inside an SQL
// comment: where the statement starting at Offset begins for someone reading the script.
int StatementLine(std::string_view Text, std::size_t Offset);

}  // namespace trellisor
