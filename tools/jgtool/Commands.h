// The subcommands of jgtool register themselves here, so that each lives in
// its own source file. The commands are also callable in-process (the fuzz
// target of the arguments does so), with the PNG converter passed in.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace jgtool {

using CommandFn = int (*)(const std::vector<std::string>& args);

// usage: the arguments after "jgtool", a line for each form of the command.
struct CommandRegistration {
  CommandRegistration(const char* name, const char* usage, CommandFn fn);
};

struct Command {
  const char* usage;
  CommandFn fn;
};

// Every registered command by name.
const std::map<std::string, Command>& Commands();

// False when name is not valid UTF-8. The program's file names are UTF-16
// text that reaches the system as UTF-8 (platform/FileSystem.h): other bytes
// would be read as U+FFFD and name a different file, so the commands refuse
// such a name as a wrong argument.
bool IsUtf8FileName(const std::string& name);

// Makes the PNG png from the SVG file svg; false, with a message for the
// user in error, when it cannot.
using PngConverter = std::function<bool(const std::string& svg, const std::string& png, std::string& error)>;

// The commands themselves: args are the arguments after the command's name,
// the result is the exit status. RunPreview makes the PNG (--png) through
// toPng; the registered preview command passes the real converter.
int RunResend(const std::vector<std::string>& args);
int RunTable(const std::vector<std::string>& args);
int RunPreview(const std::vector<std::string>& args, const PngConverter& toPng);

}  // namespace jgtool
