#pragma once

// The password of the database role VELTA_USER, which every connection the
// library opens enables first ("SET ROLE VELTA_USER IDENTIFIED BY ...").
// It is a deployment setting, read on each use from, in this order:
//   1. the environment variable VELTA_ROLE_PASSWORD;
//   2. the line "ROLE_PASSWORD=..." of the settings file, lines beginning
//      with "#" being comments: the file the environment variable VELTA_CONF
//      names, else "velta.conf" in the folder of the library (libvelta.so).
// It is never written to a log or shown in a message.

#include <string>

namespace velta::db {
class Database;
}

// The settings file that may hold the setting ($VELTA_CONF, else velta.conf
// beside the library).
std::string ArquivoConfiguracaoVelta();

// A deployment setting NAME: the environment variable VELTA_NAME, else the
// line "NAME=..." of the settings file; "" when neither has it.
std::string ValorConfiguracaoVelta(const std::string& nome);

// The role password; raises velta::rtl::Exception when neither source has
// one, or when it holds a double quote or a control character.
std::string SenhaRoleVelta();

// Runs the role statement on the connection. A failure propagates without
// the password in its message.
void ExecutaSetRoleVelta(velta::db::Database& database);
