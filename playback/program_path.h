// Where a media path given to a channel points (relative paths start at the program's
// folder), and how a player lets go of the program of ours it plays through.
#pragma once

#include <QString>

#include <string>

class QObject;
class QProcess;

// An absolute path as it is; a relative one (such as "media/3.mid") beside the program.
QString program_relative(const std::string& path);

// A program done with is told to go by the end of its input, and made to if it has not
// gone after a while; one gone wrong is made to at once. Nothing here waits for it: it is
// reaped when it has gone. The owner hears nothing more from it.
void retire_program(QProcess* process, QObject* owner, bool at_once);
