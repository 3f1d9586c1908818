#pragma once

// The inclusion of a driver in authorised manifests as both
// electronic-document consoles do it through the document server: the
// search over the driver employees, the employee's entity, name and CPF,
// then per manifest one "mdfe/inccond" request and one MDFE_MOTORISTA row
// in one transaction (opened only when none is open).

#include <functional>
#include <optional>
#include <string>
#include <vector>

class TManagerEdoc;

struct CondutorMDFe {
    double id_entidade = 0;
    std::string nome;
    std::string cpf;
};

// The moment of a manifest event with the zone of its emitter's state (a
// select-list item of VELTA_FIS.MDFE M named DATA_HORA_EVENTO).
extern const char* const kDataHoraEventoMDFeEmitente;

// The search dialog over the employees of the driver function; false when
// nothing was chosen.
bool PesquisarCondutorMDFe(std::string& codigo);
// The employee of that code with its entity; none when there is no such one.
std::optional<CondutorMDFe> LerCondutorMDFe(const std::string& codigo);
// One MDFE_MOTORISTA row (next value of SQ_MDFE_MOTORISTA) for the manifest.
void GravarCondutorMDFe(const CondutorMDFe& condutor, double id_mdfe);

struct InclusaoCondutorMDFe {
    TManagerEdoc& servidor;
    // The console's log (text, colour) and its clearing.
    std::function<void(const std::string&, int)> log;
    std::function<void()> limparLog;
    // The select-list item of the event's moment named DATA_HORA_EVENTO.
    std::string dataHoraEvento;
    // The error box shown before an error is raised again; empty: none.
    std::string caixaErro;
};

// The employee `codigo` as driver of each manifest of `ids` in turn: an
// unknown employee is logged in red; a manifest not authorised stops the
// run with its warning; a failing request rolls its transaction back and
// raises its error again (the run ends).
void IncluirCondutorMDFes(const InclusaoCondutorMDFe& inclusao, const std::string& codigo,
                          const std::vector<double>& ids);
