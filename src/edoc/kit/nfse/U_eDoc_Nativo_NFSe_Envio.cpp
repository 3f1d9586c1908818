// Service invoices at the document server: the batch send with the NFS-e key
// typed after each answer line, the resolve by integration code and then by
// RPS, the situation writes, the handle look-up, the discard and the status
// indicators of the NFS-e page.

#include <algorithm>
#include <cctype>

#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/nfse/U_eDocSetaChaveNFSe.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/WholeNumber.h"
#include "platform/ui/Form.h"

using namespace velta;
using namespace velta::ui;

namespace {

const char* const kCamposConsulta =
    "nprotocolo,idintegracao,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nrps,"
    "serie,nprotcanc";

bool SoDigitos(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The text between `abre` and the next ")" (empty when missing).
std::string Entre(const std::string& texto, const std::string& abre) {
    const auto i = texto.find(abre);
    if (i == std::string::npos)
        return {};
    const auto inicio = i + abre.size();
    const auto fim = texto.find(')', inicio);
    return rtl::Trim(texto.substr(inicio, fim == std::string::npos ? fim : fim - inicio));
}

std::string Id(double id) {
    return rtl::WholeNumberText(id);
}

// The first line of a reply (a consult answers one line per document).
std::string PrimeiraLinha(const std::string& retorno) {
    const auto linhas = TManagerEdoc::linhas(retorno);
    return linhas.empty() ? std::string() : linhas.front();
}

}  // namespace

// ---- consults -------------------------------------------------------------

std::string TF_eDoc_Nativo::consultarNFSePorHandle(const std::string& handle) {
    if (!SoDigitos(handle))
        throw rtl::Exception("Handle de NFS-e inválido: " + handle);
    return IdHTTP1->get(
        "nfse", "consulta",
        {{"Campos", kCamposConsulta}, {"visao", "TspdNFSe"}, {"Filtro", "handle=" + handle}});
}

std::string TF_eDoc_Nativo::consultarNFSePorIntegracao(double id) {
    return IdHTTP1->get(
        "nfse", "consulta",
        {{"Campos", kCamposConsulta}, {"visao", "TspdNFSe"}, {"Filtro", "idintegracao=" + Id(id)}});
}

std::string TF_eDoc_Nativo::consultarNFSePorRps(const std::string& cnpj, const std::string& rps,
                                                const std::string& serie) {
    // Each value goes into the filter: only digits are accepted.
    if (!SoDigitos(cnpj) || !SoDigitos(rps) || !SoDigitos(serie))
        throw rtl::Exception("Consulta da NFS-e por RPS com valores inválidos: CNPJ " + cnpj +
                             ", RPS " + rps + ", série " + serie);
    return IdHTTP1->get("nfse", "consulta",
                        {{"Campos", kCamposConsulta},
                         {"Visao", "TspdNFSe"},
                         {"Filtro", "cnpj=" + cnpj + "+and+nrps=" + rps + "+and+serie=" + serie}});
}

std::string TF_eDoc_Nativo::consultarNFSeExistente(const std::string& retorno) {
    const std::string rps = Entre(retorno, "rps(");
    const std::string serie = Entre(retorno, "série(");
    return consultarNFSePorRps(Q_Parametros.FieldByName("CNPJ").AsString(), rps, serie);
}

bool TF_eDoc_Nativo::nfseEncontrada(const std::string& retorno) {
    return rtl::UpperCase(retorno).find("NENHUM") == std::string::npos;
}

void TF_eDoc_Nativo::buscarHandleNFSe(std::string& handle, double id) {
    const std::string cnpj = Q_Parametros.FieldByName("CNPJ").AsString();
    const std::string retorno =
        IdHTTP1->get("nfse", "consulta",
                     {{"limite", "1"},
                      {"Campos", "handle"},
                      {"Visao", "TspdNFSe"},
                      {"Filtro", "cnpj=" + cnpj + "+and+idintegracao=" + Id(id)}});
    if (!nfseEncontrada(retorno))
        throw rtl::Exception("NFSe não encontrada no Manager e-Doc! CNPJ " + cnpj +
                             "Código Integração: " + Id(id));
    validaException(retorno);
    handle = rtl::Trim(PrimeiraLinha(retorno));
    if (!SoDigitos(handle))
        throw rtl::Exception("Handle de NFS-e inválido: " + handle);
}

// ---- answers and situations ---------------------------------------------------

TRetornoManager TF_eDoc_Nativo::lerRetornoNFSe(const std::string& retorno) {
    TRetornoManager r;
    const std::vector<std::string> c = IdHTTP1->campos(PrimeiraLinha(retorno), 11);
    r.protocolo = c[0];
    r.chaveAcesso = c[1];
    r.descricaoRetorno = c[2];
    r.descricaoSituacao = c[3];
    r.eMailEnviado = c[4];
    r.destinatariosEmail = c[5];
    r.dataCancelamento = c[6];
    r.dataAutorizacao = c[7];
    r.numero_documento = c[8];
    r.serie_documento = c[9];
    r.protocoloCancelamento = c[10];
    r.modeloDocumento = "NFSe";
    if (!rtl::Trim(r.chaveAcesso).empty())
        r.id_documento = rtl::StrToFloat(rtl::Trim(r.chaveAcesso));
    const std::string palavra = rtl::UpperCase(rtl::Trim(r.descricaoSituacao));
    if (palavra == "AUTORIZADA")
        r.situacao = "A";
    else if (palavra == "DENEGADA")
        r.situacao = "G";
    else if (palavra == "CANCELADA")
        r.situacao = "C";
    else if (palavra == "ENVIADA" || palavra == "RECEBIDA" || palavra == "EMPROCESSAMENTO")
        r.situacao = "P";
    else if (palavra == "REGISTRADA" || palavra == "PENDENTE" || palavra == "REJEITADA")
        r.situacao = "D";
    if (r.descricaoRetorno.empty())
        r.descricaoRetorno = r.descricaoSituacao;
    return r;
}

void TF_eDoc_Nativo::atualizarSituacaoNFSe(const TRetornoManager& retorno) {
    const double id = retorno.id_documento;
    if (id <= 0)
        return;
    const std::string& letra = retorno.situacao;
    if (letra == "A") {
        setarNFeAutorizada(retorno.protocolo, retorno.dataAutorizacao, "A", id);
    } else if (letra == "G") {
        setarNFeDenegada(id);
    } else if (letra == "C") {
        setarSituacaoNFeCancelada(id, retorno.protocoloCancelamento, retorno.dataCancelamento, "");
    } else if (letra == "P") {
        setarNFeProcessamento(id);
    } else if (letra == "D") {
        descartarNFSe(id);
        setarNFeDigitacao(id);
    }
}

void TF_eDoc_Nativo::descartarNFSe(double id) {
    try {
        std::string handle;
        buscarHandleNFSe(handle, id);
        const std::string retorno = IdHTTP1->post(
            "nfse", "descarta",
            {{"NomeCidade", Q_Parametros.FieldByName("CIDADE").AsString()}, {"handle", handle}});
        validaException(retorno);
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Problemas ao descartar NFse do Manager e-Doc!") +
                             e.what());
    }
}

// ---- send -------------------------------------------------------------------

void TF_eDoc_Nativo::enviarNFSe(db::Query& query) {
    if (!validarSelecaoNFe("E"))
        return;
    try {
        RichProgresso.Clear();
        enviarLoteNFSe(query);
        exibirLog("", kCorLogPadrao);
        gerarBoletosAposEnvio(query);
        remarcarNotas(query);
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorLogErro);
    }
}

void TF_eDoc_Nativo::enviarLoteNFSe(db::Query& query) {
    exibirLog("Montando lote de envio NFSe...", kCorLogPadrao);
    const std::string cidade = Q_Parametros.FieldByName("CIDADE").AsString();
    rtl::TStringList lote;
    lote.Add("formato=tx2");
    if (rtl::UpperCase(rtl::Trim(cidade)) != "BIRIGUI")
        lote.Add("padrao=TecnoNFSe");
    lote.Add("nomecidade=" + cidade);
    // The answer has a line per RPS, in the batch's order.
    std::vector<std::string> numeros;
    for (query.First(); !query.Eof(); query.Next()) {
        const double id = query.FieldByName("ID_NOTA_FISCAL").AsFloat();
        setarNFeProcessamento(id);
        atualizarNumeroNota(query);
        TNFe rNFe;
        rNFe.id_nota = static_cast<int>(id);
        gerarNFSe(rNFe);
        for (int i = 0; i < rNFe.NFe->Count(); ++i)
            lote.Add((*rNFe.NFe)[i]);
        const std::string numero = query.FieldByName("NUMERO_DOCUMENTO").AsString();
        numeros.push_back(numero);
        exibirLog("NFSe " + numero + " adicionada ao lote.", kCorLogPadrao);
    }

    exibirLog("Enviando Lote...aguardando retorno...", kCorLogPadrao);
    const std::string resposta = IdHTTP1->post("nfse", "envia", {{"arquivo", lote.Text()}});
    const std::vector<std::string> linhas = TManagerEdoc::linhas(resposta);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        std::string linha = linhas[i];
        try {
            if (rtl::UpperCase(linha).find("ESPDMANNFSEJAEXISTE") != std::string::npos) {
                linha = consultarNFSeExistente(linha);
            } else {
                const std::string handle = rtl::Trim(IdHTTP1->campos(linha, 1)[0]);
                if (handle.empty())
                    break;
                validaException(linha);
                // The city hall's key of this line's document, typed by the
                // user.
                F_eDocSetaChaveNFSe = Create<TF_eDocSetaChaveNFSe>(this);
                F_eDocSetaChaveNFSe->edNFSe.SetText(i < numeros.size() ? numeros[i]
                                                                       : std::string());
                try {
                    F_eDocSetaChaveNFSe->ShowModal();
                } catch (...) {
                    Free(F_eDocSetaChaveNFSe);
                    throw;
                }
                Free(F_eDocSetaChaveNFSe);
                IdHTTP1->post("nfse", "resolve", {{"NomeCidade", cidade}, {"Handle", handle}});
                linha = consultarNFSePorHandle(handle);
            }
            validaException(linha);
            const TRetornoManager retorno = lerRetornoNFSe(linha);
            atualizarSituacaoNFSe(retorno);
            exibirResultadoNFe(retorno, "NFS-e");
        } catch (const std::exception& e) {
            exibirLog(e.what(), kCorLogErro);
            remarcarNotas(query);
        }
    }
}

// ---- resolve ------------------------------------------------------------------

void TF_eDoc_Nativo::resolverNFSeSelecionadas(db::Query& query) {
    if (!validarSelecaoNFe("R"))
        return;
    try {
        RichProgresso.Clear();
        resolverNFSe(query);
        exibirLog("", kCorLogPadrao);
        remarcarNotas(query);
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorLogErro);
    }
}

void TF_eDoc_Nativo::resolverNFSe(db::Query& query) {
    exibirLog("Resolvendo...", kCorLogPadrao);
    const std::string cnpj = Q_Parametros.FieldByName("CNPJ").AsString();
    // The rows first: marking the list again after an error moves the
    // selection's cursor.
    struct Linha {
        double id;
        std::string numero;
        std::string serie;
    };
    std::vector<Linha> linhas;
    for (query.First(); !query.Eof(); query.Next())
        linhas.push_back({query.FieldByName("ID_NOTA_FISCAL").AsFloat(),
                          query.FieldByName("NUMERO_DOCUMENTO").AsString(),
                          query.FieldByName("SERIE").AsString()});
    for (const Linha& l : linhas) {
        try {
            exibirLog("NFSe " + l.numero, kCorLogPadrao);
            exibirLog("Consultando primeira tentativa...", kCorLogPadrao);
            std::string retorno = consultarNFSePorIntegracao(l.id);
            validaException(retorno);
            if (!nfseEncontrada(retorno)) {
                exibirLog("  NFSe não localizada...", kCorLogPadrao);
                exibirLog("Consultando segunda tentativa......", kCorLogPadrao);
                retorno = consultarNFSePorRps(cnpj, l.numero, l.serie);
                validaException(retorno);
            }
            if (nfseEncontrada(retorno)) {
                exibirLog("Resolvendo NFSe...", kCorLogPadrao);
                const TRetornoManager r = lerRetornoNFSe(retorno);
                atualizarSituacaoNFSe(r);
                exibirResultadoNFe(r, "NFS-e");
            } else {
                setarNFeDigitacao(l.id);
                exibirLog("  NFSe não localizada, envie-a novamente...", kCorLogPadrao);
            }
        } catch (const std::exception& e) {
            exibirLog(e.what(), kCorLogErro);
            remarcarNotas(query);
        }
    }
}

// ---- status -------------------------------------------------------------------

void TF_eDoc_Nativo::atualizarStatusNFSe() {
    if (!btnAtualizaStatus.Enabled())
        return;
    try {
        btnAtualizaStatus.SetEnabled(false);
        lblAmbiente.SetCaption("Produção");
        if (comboModo.Items().Count() > 0)
            comboModo.SetItemIndex(0);
        comboModo.SetEnabled(false);
        GroupBoxMotivoContingencia.SetVisible(false);
        lblSefaz.SetCaption("-");
        lblScan.SetCaption("-");
        TimerAtualizaStatus.SetEnabled(false);
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}
