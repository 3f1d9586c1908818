#pragma once

// The situation of an invoice after the server's or SEFAZ's answer, as both
// electronic-document consoles write and show it: the one-row writes (each
// its own block with its own commit, errors raised with the system's
// prefix), the contingency registration of an answer and its result line.

#include <functional>
#include <string>

struct TRetornoManager;

// Runs `passos`, whose writes would each commit on their own (the blocks
// below end in COMMIT, a single statement commits itself), in one
// transaction committed once at the end: one disk commit for all of them.
// A step that fails leaves what its own commits left: the writes before it
// are committed, its failed statement or block is undone, and its error goes
// on (with the commit's, should that commit fail too). A failed commit
// raises. Inside a transaction of the caller's the steps just run in it.
void GravarNumaTransacao(const std::function<void()>& passos);

// situacao 'P' and usuario_transmissao = the database user.
void SetarNFeProcessamento(double id_nota);
// Returns once every number and situation committed so far is on the disk:
// called before a batch goes to SEFAZ, so that a power cut after the send
// never loses a number SEFAZ already holds (it would be given again).
void NumerosNoDiscoAntesDoEnvio();
// `preparo` (work that touches no database: the kit's conversion and
// signature of what goes) run while NumerosNoDiscoAntesDoEnvio syncs on a
// thread of its own; returns once both are done, raising `preparo`'s failure
// or else the sync's.
void PrepararComNumerosNoDisco(const std::function<void()>& preparo);
// Only for situacao "A": 'A', the authorisation date (dd/MM/YYYY
// HH24:MI:ss) and protocol; the invoice's outbound note becomes 'I'.
void SetarNFeAutorizada(const std::string& protocolo, const std::string& dataAutorizacao,
                        const std::string& situacao, double id_nota);
// VELTA_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE.
void SetarNFeDenegada(double id_nota);
// situacao 'D'.
void SetarNFeDigitacao(double id_nota);
// VELTA_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA (no commit of its
// own); its refusal raised as "Problemas na Validação\r" + the reason.
void ValidarRegraTransportadora(double id_nota);
// VELTA_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO with the reason.
void SetarFormaEmissaoNFe(int id_nota, int forma, const std::string& justificativa);
// The database's description of a situation letter (100 characters at most).
std::string DescricaoSituacaoNFe(const std::string& situacao);

// Whether a reply (its reason, any case) registers the document in the
// contingency mode `modo` ("FS-DA", "CONTINGENCIA", "DPEC", "EPEC").
bool RegistradaEmContingencia(const std::string& modo, const std::string& motivo);
// The EPEC note of code 468 and, when registered, the contingency result:
// code 999 or 124, situation "P", the contingency texts and the mode.
void AplicarContingencia(TRetornoManager& resultado, const std::string& modo, bool registrada);

// The result line of a document (kind "NFe", "CTe" ...) and its log colour
// (0, 255 or 32768).
std::string LinhaResultado(const TRetornoManager& resultado, const std::string& documento,
                           int& cor);
