#pragma once

// The e-mail of a component's documents (NF-e, MDF-e): its e-mail settings,
// the attached files (PDF or XML by their extension), sent through the
// network layer's SMTP.

#include <string>

namespace velta::fiscalkit {

struct TEmailSettings;

// Sends one message; `arquivos` is a list of files separated by "," or ";";
// `documento` names the document in the kit's texts ("NF-e", "MDF-e").
// The password is handed to the SMTP session only.
void EnviarEmailKit(const TEmailSettings& e, const std::string& arquivos,
                    const std::string& certificadosConfiaveis, int tempoLimite,
                    const std::string& documento);

}  // namespace velta::fiscalkit
