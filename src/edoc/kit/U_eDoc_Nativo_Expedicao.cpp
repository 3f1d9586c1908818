// The client's expedition file after a send: for each invoice whose client
// asks for it, the shipped boxes in the client's layout written to a file of
// the private temporary folder, queued by e-mail to each billing address of
// the client (with the company's auto-text of the expedition e-mail) and
// deleted.

#include <filesystem>
#include <string>

#include "edoc/expedition/ExpedicaoArquivo.h"
#include "edoc/expedition/ExpedicaoNotificacao.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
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
std::vector<std::string> Linha(const std::string& sql, const char* parametro, double valor,
                               int colunas) {
    db::Statement s = framework::DataBase().Prepare(sql);
    db::Params p;
    p.CreateParam(parametro).SetAsFloat(valor);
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

}  // namespace

void TF_eDoc_Nativo::enviarArquivoExpedicao(db::Dataset& query) {
    Texto(Q_VerificaLayoutExp,
          {"SELECT /*9038*/ CASE WHEN NVL(L.ATIVO, 0) = 0 THEN 'A'",
           "                     WHEN NVL(L.TIPO, 'E') <> 'E' THEN 'B' END SITUACAO",
           "  FROM VELTA_VEN.LAYOUT_ARQUIVO_EXP_REC L",
           " WHERE L.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT"});
    Texto(Q_LayoutArquivoCampos,
          {"SELECT /*9038*/ A.CAMPO, D.DESCRICAO, A.FORMATO",
           "  FROM VELTA_VEN.V_ARQUIVO_EXPEDICAO A",
           "  JOIN VELTA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP D ON D.CAMPO = A.CAMPO",
           " WHERE A.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT",
           " ORDER BY A.ORDEM, A.ID_LAYOUT_EXP_REC_CAMPOS"});
    bool primeira = true;
    for (query.First(); !query.Eof(); query.Next()) {
        FcontrolaExibicaoMSGExpedicao = 0;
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
        Q_VerificaLayoutExp.ParamByName("ID_LAYOUT").SetAsFloat(layout);
        Q_VerificaLayoutExp.Open();
        const std::string situacao = Q_VerificaLayoutExp.IsEmpty()
                                         ? std::string()
                                         : Q_VerificaLayoutExp.FieldByName("SITUACAO").AsString();
        Q_VerificaLayoutExp.Close();
        if (situacao == "A" || situacao == "B") {
            exibirLog("Arquivo Expedição não enviado porque o Layout " + Numero(layout) +
                          " parametrizado nas Preferências do Cliente " + Numero(entidade) +
                          (situacao == "A" ? " não está Ativo." : " não é do tipo Expedição."),
                      kCorLogErro);
            continue;
        }
        if (cliente[0] != "1")
            continue;
        if (primeira) {
            exibirLog("Configurando Layout Da Expedição para envio de email...", kCorLogPadrao);
            exibirLog("Carregando parâmetros...", kCorLogPadrao);
            primeira = false;
        }
        Q_LayoutArquivoCampos.Close();
        Q_LayoutArquivoCampos.ParamByName("ID_LAYOUT").SetAsFloat(layout);
        Q_LayoutArquivoCampos.Open();
        if (!Q_LayoutArquivoCampos.IsEmpty())
            gerarArquivoExpedicao(Q_LayoutArquivoCampos,
                                  query.FieldByName("NUMERO_DOCUMENTO").AsString(),
                                  query.FieldByName("CODIGO_EMPRESA").AsFloat(),
                                  query.FieldByName("NOME_DEST").AsString(), layout,
                                  query.FieldByName("ID_NOTA_FISCAL").AsFloat(), entidade);
        Q_LayoutArquivoCampos.Close();
    }
    if (FcontrolaExibicaoMSGExpedicao == 1 && vExisteAutoTexto)
        exibirLog("Envio de email com o Layout da Expedição finalizado.", kCorLogPadrao);
}

void TF_eDoc_Nativo::gerarArquivoExpedicao(db::Dataset& campos, const std::string& numeroNota,
                                           double codigoEmpresa,
                                           const std::string& /*nomeDestinatario*/, double idLayout,
                                           double idNotaFiscal, double idEntidadeDest) {
    db::Database& base = framework::DataBase();
    Q_email.Close();
    Q_email.ParamByName("ID_ENTIDADE").SetAsFloat(idEntidadeDest);
    Q_email.ParamByName("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
    Q_email.Open();
    std::string arquivo;
    try {
        db::Query dados("Q_DadosExpedicao");
        dados.SQL().SetText(montarConsultaDadosExpedicao(base, campos, campoLayoutAtual));
        dados.ParamByName("ID_NOTA_FISCAL").SetAsFloat(idNotaFiscal);
        dados.Open();
        dados.First();
        if (dados.IsEmpty()) {
            exibirLog(
                "Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição "
                "por Leitora para envio do Arquivo por E-mail!",
                kCorLogErro);
            FcontrolaExibicaoMSGExpedicao = 0;
            Q_email.Close();
            return;
        }
        FcontrolaExibicaoMSGExpedicao = 1;
        std::string pasta = GetNomeDiretorioTemp();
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
            gerarArquivoLayout(base, dados, tipo, idLayout, arquivo, campoLayoutAtual);
        } else if (tipo == "J") {
            arquivo += ".json";
            ApagaArquivo(arquivo);
            gerarArquivoJsonLayout(base, dados, idLayout, arquivo, campoLayoutAtual);
        } else if (tipo == "E") {
            arquivo += ".csv";
            ApagaArquivo(arquivo);
            gerarArquivoCsvLayout(base, dados, idLayout, arquivo, campoLayoutAtual);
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
            for (Q_email.First(); !Q_email.Eof(); Q_email.Next())
                notificarArquivoExpedicao(arquivo, Q_email.FieldByName("EMAIL").AsString(),
                                          codigoEmpresa, Numero(idNotaFiscal),
                                          pedido.empty() ? std::string() : pedido[0]);
            ApagaArquivo(arquivo);
        }
        if (Q_email.IsEmpty()) {
            exibirLog(
                "Este cliente não possui email parametrizado no cadastro de entidade, para o "
                "recebimento do documento " +
                    numeroNota + "!",
                kCorLogErro);
            FcontrolaExibicaoMSGExpedicao = 0;
        }
    } catch (const rtl::EAbort&) {
        if (!arquivo.empty())
            ApagaArquivo(arquivo);
        Q_email.Close();
        throw;
    } catch (const std::exception& e) {
        if (!arquivo.empty())
            ApagaArquivo(arquivo);
        exibirLog(
            "Este cliente está configurado para enviar arquivo da Expedição por e-mail e o Layout "
            "configurado possui o campo " +
                campoLayoutAtual + " com problema de formato." +
                " Por favor, verifique o Cadastro de Layout de Arquivo Expedição/Recepção! " +
                e.what(),
            kCorLogErro);
        FcontrolaExibicaoMSGExpedicao = 0;
    }
    Q_email.Close();
}

void TF_eDoc_Nativo::notificarArquivoExpedicao(const std::string& arquivo,
                                               const std::string& destinatario,
                                               double codigoEmpresa, const std::string& chave,
                                               const std::string& numeroPedido) {
    const std::vector<std::string> texto = Linha(
        "SELECT /*9038*/ P.ID_AUTO_TEXTO_EXPED_FAT_EMAIL ID_AUTO_TEXTO, A.MENSAGEM, A.ASSUNTO,"
        "       PN.REMETENTE_DEFAULT"
        "  FROM VELTA_VEN.PARAMETROS P"
        "  LEFT JOIN VELTA.AUTO_TEXTO A ON A.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO_EXPED_FAT_EMAIL"
        "  LEFT JOIN VELTA.PROCESSO_NOTIFICACAO PN"
        "    ON PN.ID_PROCESSO_NOTIFICACAO = A.ID_PROCESSO_NOTIFICACAO"
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND A.ID_PROCESSO_NOTIFICACAO = 7",
        "CODIGO_EMPRESA", codigoEmpresa, 4);
    vExisteAutoTexto = !texto.empty();
    if (!vExisteAutoTexto) {
        exibirLog(
            "Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não "
            "foi configurado! Por favor, verifique os Parâmetros Comerciais, aba Faturamento / "
            "Arquivo Expedição!",
            kCorLogErro);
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
        edoc::gravarNotificacaoFila(framework::DataBase(), n,
                                    {{arquivo, std::filesystem::path(arquivo).filename()}});
    } catch (const std::exception& e) {
        exibirLog(std::string("ocorreu um erro e não foi possível gerar na Notificação o Layout da "
                              "Expedição Verifique: ") +
                      e.what(),
                  kCorLogErro);
    }
}
