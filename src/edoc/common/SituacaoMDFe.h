#pragma once

// The situation of a cargo manifest after the server's or SEFAZ's answer,
// as both electronic-document consoles write it: one-row writes, each its
// own block with its own commit, errors raised with the system's prefix;
// the emission form, the authorised XML and the result line.

#include <string>

struct TRetornoManager;
struct TMDFe;
struct TFormaEmissao;

// 'P' and usuario_transmissao = the database user.
void SetarMDFeProcessamento(double id_mdfe);
// Only for a result in "A": 'A', the authorisation date and protocol.
void SetarMDFeAutorizada(const TRetornoManager& resultado);
// 'G' in replication mode.
void SetarMDFeDenegado(double id_mdfe);
// 'C' in replication mode with the cancellation XML (kept when none is
// given), the user and the date ("DD/MM/YYYY HH24:MI:SS").
void SetarMDFeCancelado(double id_mdfe, const std::string& xml,
                        const std::string& dataCancelamento);
// 'D' with normal emission.
void SetarMDFeDigitacao(double id_mdfe);
// Only for a result in "E": 'E', the closing date, protocol and user.
void SetarMDFeEncerrada(const TRetornoManager& resultado);
// ARQUIVO_MDFE := the XML (nothing for an empty one).
void GravarXmlMDFe(double id_mdfe, const std::string& xml);
// The emission form on the manifest in one committed block: its code, the
// contingency date and reason for a contingency (cleared for normal) and
// the access key with the form's digit; the form's text into the record.
void SetarFormaEmissaoMDFe(TMDFe& rMDFe, const TFormaEmissao& forma, const std::string& motivo);
// The result line of a manifest in the consoles' log and its colour.
std::string LinhaResultadoMDFe(const TRetornoManager& resultado, int& cor);
