// The clients' expedition files both consoles queue after a send.

#include "edoc/common/ExpedicaoConsoles.h"

#include <filesystem>
#include <string>
#include <vector>

#include "edoc/common/EnvioNotificacaoFila.h"
#include "edoc/expedition/ExpedicaoArquivo.h"
#include "edoc/expedition/ExpedicaoNotificacao.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/os/Folders.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::edoc;

namespace {

void Texto(db::Query& q, std::initializer_list<const char*> linhas) {
    q.Close();
    q.SQL().Clear();
    for (const char* l : linhas)
        q.SQL().Add(l);
}

// The first row's columns of a one-row lookup, as text ("" for Null).
std::vector<std::string> Linha(const std::string& sql, const char* parametro, double chave,
                               int colunas) {
    db::Statement s = framework::DataBase().Prepare(sql);
    db::Params p;
    p.CreateParam(parametro).SetAsFloat(chave);
    s.Bind(p);
    std::vector<std::string> r;
    if (s.Step())
        for (int c = 0; c < colunas; ++c)
            r.push_back(s.IsNull(c) ? std::string() : rtl::VarToStr(s.Value(c)));
    s.Reset();
    return r;
}

// The note number's digits: the only part of the file name taken from data.
std::string Digitos(const std::string& texto) {
    std::string r;
    for (char c : texto)
        if (c >= '0' && c <= '9')
            r += c;
    return r;
}

void ApagaArquivo(const std::string& arquivo) {
    std::error_code ec;
    std::filesystem::remove(arquivo, ec);
}

std::string Numero(double v) {
    return rtl::FloatToStr(v);
}

constexpr int kPadrao = 0;
constexpr int kErro = 255;

// The session's private temporary folder; empty when there is none.
std::string PastaTemporariaPrivada() {
    try {
        return os::TemporaryFolder();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

void EnviarArquivosExpedicao(EstadoExpedicaoConsole& e, db::Dataset& query) {
    Texto(e.verificaLayout,
          {"SELECT /*9038*/ CASE WHEN NVL(L.ATIVO, 0) = 0 THEN 'A'",
           "                     WHEN NVL(L.TIPO, 'E') <> 'E' THEN 'B' END SITUACAO",
           "  FROM VELTA_VEN.LAYOUT_ARQUIVO_EXP_REC L",
           " WHERE L.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT"});
    Texto(e.layoutCampos, {"SELECT /*9038*/ A.CAMPO, D.DESCRICAO, A.FORMATO",
                           "  FROM VELTA_VEN.V_ARQUIVO_EXPEDICAO A",
                           "  JOIN VELTA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP D ON D.CAMPO = A.CAMPO",
                           " WHERE A.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT",
                           " ORDER BY A.ORDEM, A.ID_LAYOUT_EXP_REC_CAMPOS"});
    bool primeira = true;
    for (query.First(); !query.Eof(); query.Next()) {
        e.controlaExibicao = 0;
        // The recipient's client: by the invoice's recipient entity, or by its
        // client code when the invoice names no entity (invoices of the
        // billing run).
        const std::vector<std::string> cliente = Linha(
            "SELECT /*9038*/ NVL(C.ENVIAR_ARQUIVO_EXPEDICAO_EMAIL, 0), C.ID_LAYOUT_ARQUIVO_EXP_REC,"
            "       C.ID_ENTIDADE"
            "  FROM VELTA_NFE.NOTA_FISCAL NF"
            "  JOIN VELTA_FIN.CLIENTE C"
            "    ON C.ID_ENTIDADE = NF.ID_ENTIDADE_DEST"
            "    OR (NF.ID_ENTIDADE_DEST IS NULL AND C.CODIGO_CLIENTE = NF.CODIGO_ENTIDADE_DEST)"
            " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL ORDER BY C.CODIGO_CLIENTE",
            "ID_NOTA_FISCAL", query.FieldByName("ID_NOTA_FISCAL").AsFloat(), 3);
        if (cliente.empty() || cliente[1].empty())
            continue;
        const double entidade = rtl::StrToFloatDef(cliente[2], 0);
        const double layout = rtl::StrToFloatDef(cliente[1], 0);
        e.verificaLayout.ParamByName("ID_LAYOUT").SetAsFloat(layout);
        e.verificaLayout.Open();
        const std::string situacao = e.verificaLayout.IsEmpty()
                                         ? std::string()
                                         : e.verificaLayout.FieldByName("SITUACAO").AsString();
        e.verificaLayout.Close();
        if (situacao == "A" || situacao == "B") {
            e.log("Arquivo Expedição não enviado porque o Layout " + Numero(layout) +
                      " parametrizado nas Preferências do Cliente " + Numero(entidade) +
                      (situacao == "A" ? " não está Ativo." : " não é do tipo Expedição."),
                  kErro);
            continue;
        }
        if (cliente[0] != "1")
            continue;
        if (primeira) {
            e.log("Configurando Layout Da Expedição para envio de email...", kPadrao);
            e.log("Carregando parâmetros...", kPadrao);
            primeira = false;
        }
        e.layoutCampos.Close();
        e.layoutCampos.ParamByName("ID_LAYOUT").SetAsFloat(layout);
        e.layoutCampos.Open();
        if (!e.layoutCampos.IsEmpty())
            GerarArquivoExpedicao(e, e.layoutCampos,
                                  query.FieldByName("NUMERO_DOCUMENTO").AsString(),
                                  query.FieldByName("CODIGO_EMPRESA").AsFloat(), layout,
                                  query.FieldByName("ID_NOTA_FISCAL").AsFloat(), entidade);
        e.layoutCampos.Close();
    }
    if (e.controlaExibicao == 1 && e.existeAutoTexto)
        e.log("Envio de email com o Layout da Expedição finalizado.", kPadrao);
}

void GerarArquivoExpedicao(EstadoExpedicaoConsole& e, db::Dataset& campos,
                           const std::string& numeroNota, double codigoEmpresa, double idLayout,
                           double idNotaFiscal, double idEntidadeDest) {
    db::Database& base = framework::DataBase();
    e.email.Close();
    e.email.ParamByName("ID_ENTIDADE").SetAsFloat(idEntidadeDest);
    e.email.ParamByName("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
    e.email.Open();
    std::string arquivo;
    try {
        db::Query dados("Q_DadosExpedicao");
        dados.SQL().SetText(montarConsultaDadosExpedicao(base, campos, e.campoLayoutAtual));
        dados.ParamByName("ID_NOTA_FISCAL").SetAsFloat(idNotaFiscal);
        dados.Open();
        dados.First();
        if (dados.IsEmpty()) {
            e.log(
                "Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição "
                "por Leitora para envio do Arquivo por E-mail!",
                kErro);
            e.controlaExibicao = 0;
            e.email.Close();
            return;
        }
        e.controlaExibicao = 1;
        std::string pasta = PastaTemporariaPrivada();
        if (pasta.empty())
            throw rtl::Exception("Pasta temporária indisponível.");
        if (pasta.back() != '/')
            pasta += '/';
        arquivo = pasta + "EXPEDICAO_NF" + Digitos(numeroNota);
        const std::string tipo = retornaFormatoLayout(base, idLayout);
        bool gerado = true;
        if (tipo == "T" || tipo == "P" || tipo == "F" || tipo == "I") {
            arquivo += ".txt";
            ApagaArquivo(arquivo);
            gerarArquivoLayout(base, dados, tipo, idLayout, arquivo, e.campoLayoutAtual);
        } else if (tipo == "J") {
            arquivo += ".json";
            ApagaArquivo(arquivo);
            gerarArquivoJsonLayout(base, dados, idLayout, arquivo, e.campoLayoutAtual);
        } else if (tipo == "E") {
            arquivo += ".csv";
            ApagaArquivo(arquivo);
            gerarArquivoCsvLayout(base, dados, idLayout, arquivo, e.campoLayoutAtual);
        } else {
            gerado = false;
        }
        dados.Close();
        if (gerado) {
            const std::vector<std::string> pedido = Linha(
                "SELECT /*9038*/ P.NUMERO_PEDIDO FROM VELTA_MAT.NOTA_SAIDA NS"
                " JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
                " WHERE NS.ID_NOTA_FISCAL = :ID_NOTA_FISCAL ORDER BY NS.SEQUENCIAL_NOTA_SAIDA",
                "ID_NOTA_FISCAL", idNotaFiscal, 1);
            for (e.email.First(); !e.email.Eof(); e.email.Next())
                NotificarArquivoExpedicao(e, arquivo, e.email.FieldByName("EMAIL").AsString(),
                                          codigoEmpresa, Numero(idNotaFiscal),
                                          pedido.empty() ? std::string() : pedido[0]);
            ApagaArquivo(arquivo);
        }
        if (e.email.IsEmpty()) {
            e.log(
                "Este cliente não possui email parametrizado no cadastro de entidade, para o "
                "recebimento do documento " +
                    numeroNota + "!",
                kErro);
            e.controlaExibicao = 0;
        }
    } catch (const rtl::EAbort&) {
        if (!arquivo.empty())
            ApagaArquivo(arquivo);
        e.email.Close();
        throw;
    } catch (const std::exception& erro) {
        if (!arquivo.empty())
            ApagaArquivo(arquivo);
        e.log(
            "Este cliente está configurado para enviar arquivo da Expedição por e-mail e o Layout "
            "configurado possui o campo " +
                e.campoLayoutAtual + " com problema de formato." +
                " Por favor, verifique o Cadastro de Layout de Arquivo Expedição/Recepção! " +
                erro.what(),
            kErro);
        e.controlaExibicao = 0;
    }
    e.email.Close();
}

void NotificarArquivoExpedicao(EstadoExpedicaoConsole& e, const std::string& arquivo,
                               const std::string& destinatario, double codigoEmpresa,
                               const std::string& chave, const std::string& numeroPedido) {
    const std::vector<std::string> texto = Linha(
        "SELECT /*9038*/ P.ID_AUTO_TEXTO_EXPED_FAT_EMAIL ID_AUTO_TEXTO, A.MENSAGEM, A.ASSUNTO,"
        "       PN.REMETENTE_DEFAULT"
        "  FROM VELTA_VEN.PARAMETROS P"
        "  LEFT JOIN VELTA.AUTO_TEXTO A ON A.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO_EXPED_FAT_EMAIL"
        "  LEFT JOIN VELTA.PROCESSO_NOTIFICACAO PN"
        "    ON PN.ID_PROCESSO_NOTIFICACAO = A.ID_PROCESSO_NOTIFICACAO"
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND A.ID_PROCESSO_NOTIFICACAO = 7",
        "CODIGO_EMPRESA", codigoEmpresa, 4);
    e.existeAutoTexto = !texto.empty();
    if (!e.existeAutoTexto) {
        e.log(
            "Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não "
            "foi configurado! Por favor, verifique os Parâmetros Comerciais, aba Faturamento / "
            "Arquivo Expedição!",
            kErro);
        return;
    }
    try {
        edoc::TNotificacaoFila n;
        n.idProcesso = rtl::Variant(7.0);
        n.remetente = texto[3];
        n.destinatario = destinatario;
        n.mensagem = rtl::StringReplace(texto[1], "<NUMERO_PEDIDO>", numeroPedido,
                                        rtl::rfReplaceAll | rtl::rfIgnoreCase);
        n.assunto = rtl::StringReplace(texto[2], "<NUMERO_PEDIDO>", numeroPedido,
                                       rtl::rfReplaceAll | rtl::rfIgnoreCase);
        n.tabela = "VELTA_NFE.NOTA_FISCAL";
        n.chave = chave;
        n.codigoEmpresa = codigoEmpresa;
        const double id = edoc::gravarNotificacaoFila(
            framework::DataBase(), n, {{arquivo, std::filesystem::path(arquivo).filename()}});
        // Inside the caller's work it leaves once that is committed.
        if (framework::DataBase().InTransaction()) {
            framework::enviarNotificacoesConfirmadas(framework::DataBase(), {id}, {});
            return;
        }
        // Sent when the mail server accepts it; else queued with its reason.
        const std::string erro = edoc::enviarNotificacaoFila(framework::DataBase(), id);
        if (!erro.empty())
            e.log("O e-mail do Layout da Expedição para " + destinatario +
                      " não foi enviado: " + erro + " Ficou na fila de notificações.",
                  kErro);
    } catch (const std::exception& erro) {
        e.log(std::string("ocorreu um erro e não foi possível gerar na Notificação o Layout da "
                          "Expedição Verifique: ") +
                  erro.what(),
              kErro);
    }
}
