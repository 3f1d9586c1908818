// The e-mail of a slip: one notification of the framework's queue, with the
// slip's PDF attached, for the financial addresses of the client.

#include <filesystem>
#include <memory>

#include "boleto/U_EdocImpressaoBoleto.h"
#include "framework/notify/U_Notify.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;

const TConsoleBoleto* ConsoleDoLog();

bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar) {
    return GerarNotificacaoEnvioBoleto(SequencialTitulo, std::string(), Enviar);
}

bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo,
                                                         const std::string& Caminho, bool Enviar) {
    if (!Enviar)
        return true;
    db::Params p;
    p.CreateParam("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(SequencialTitulo);
    if (!framework::FirstRow("SELECT /*PRG# 9070*/ 1 ENVIA FROM VELTA_FIN.TITULO_RECEBER TR\n"
                             "  JOIN VELTA_FIN.PARAMETROS PF ON PF.CODIGO_EMPRESA = "
                             "TR.CODIGO_EMPRESA\n"
                             " WHERE TR.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER\n"
                             "   AND PF.ENVIAR_EMAIL_BOLETO = 1",
                             p))
        return true;
    const auto dados = framework::FirstRow(
        "SELECT /*PRG# 9070*/ C.ID_ENTIDADE, C.RAZAO_SOCIAL, C.CGC CLIENTE_CNPJ,\n"
        "       AT.ASSUNTO, AT.MENSAGEM, PN.REMETENTE_DEFAULT, PN.ID_PROCESSO_NOTIFICACAO,\n"
        "       E.CGC EMPRESA_CNPJ, E.RAZAO_SOCIAL EMPRESA_RAZAO_SOCIAL,\n"
        "       E.ENDERECO EMPRESA_ENDERECO, E.CEP EMPRESA_CEP, E.UF EMPRESA_UF,\n"
        "       E.CIDADE EMPRESA_CIDADE, TR.CODIGO_EMPRESA, TR.SEQUENCIAL_TITULO_RECEBER,\n"
        "       TR.DATA_VENCIMENTO,\n"
        "       (SELECT MIN(NS.NOTA_SAIDA) FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
        "          JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = "
        "RT.SEQUENCIAL_NOTA_SAIDA\n"
        "         WHERE RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER) NOTA_SAIDA\n"
        "  FROM VELTA_FIN.TITULO_RECEBER TR\n"
        "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = TR.CODIGO_CLIENTE\n"
        "  JOIN VELTA_FIN.PARAMETROS PF ON PF.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n"
        "   AND PF.ENVIAR_EMAIL_BOLETO = 1\n"
        "  LEFT JOIN VELTA.AUTO_TEXTO AT ON AT.ID_AUTO_TEXTO = PF.ID_AUTO_TEXTO\n"
        "  LEFT JOIN VELTA.PROCESSO_NOTIFICACAO PN\n"
        "    ON PN.ID_PROCESSO_NOTIFICACAO = AT.ID_PROCESSO_NOTIFICACAO\n"
        "  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n"
        " WHERE TR.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER",
        p);
    std::string destinatarios;
    if (dados) {
        db::Params e;
        e.CreateParam("ID_ENTIDADE").SetValue(dados->Field("ID_ENTIDADE"));
        db::Statement s = framework::DataBase().Prepare(
            "SELECT /*PRG# 9070*/ EE.EMAIL FROM VELTA_VEN.ENTIDADE_EMAIL EE\n"
            " WHERE EE.ID_ENTIDADE = :ID_ENTIDADE AND EE.TIPO_MAIL = 'FI'\n"
            " ORDER BY EE.ID_ENTIDADE_EMAIL");
        s.Bind(e);
        while (s.Step()) {
            if (s.IsNull(0))
                continue;
            if (!destinatarios.empty())
                destinatarios += ";";
            destinatarios += std::string(s.TextOf(0));
        }
        s.Reset();
    }
    const TConsoleBoleto* console = ConsoleDoLog();
    if (!dados) {
        if (console && console->exibirLog)
            console->exibirLog("Esta empresa não está com parâmetros de Notificação configurados.",
                               255);
        else if (ImpressaoBoletoPelaTelaTituloReceber)
            throw rtl::Exception(
                "ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados.");
        else
            ui::MessageBox(
                "ATENÇÃO! Esta empresa não está com parâmetros de Notificação "
                "configurados.",
                ".:: Atenção ::.", ui::MB_OK | ui::MB_ICONWARNING);
        return true;
    }
    auto campo = [&dados](const char* nome) { return rtl::VarToStr(dados->Field(nome)); };

    ui::Owned<TF_Notify> composer(ui::Create<TF_Notify>(nullptr));
    auto notificacao = std::make_shared<TNotificacoes>();
    notificacao->chave = rtl::FloatToStr(SequencialTitulo);
    notificacao->tabela = "VELTA_FIN.TITULO_RECEBER";
    notificacao->remetente = dados->Field("REMETENTE_DEFAULT");
    notificacao->destinatario = destinatarios;
    notificacao->assunto = dados->Field("ASSUNTO");
    notificacao->mensagem = dados->Field("MENSAGEM");
    notificacao->nome = dados->Field("RAZAO_SOCIAL");
    notificacao->codigoEmpresa = dados->Field("CODIGO_EMPRESA");
    notificacao->idProcesso = dados->Field("ID_PROCESSO_NOTIFICACAO");
    notificacao->Entidade->idEntidade = dados->Field("ID_ENTIDADE");
    TEntidade& entidade = *notificacao->Entidade;
    for (const char* tag : {"EMPRESA_CNPJ", "EMPRESA_RAZAO_SOCIAL", "EMPRESA_ENDERECO",
                            "EMPRESA_CEP", "EMPRESA_UF", "EMPRESA_CIDADE", "CLIENTE_CNPJ"})
        entidade.adicionarTag("<" + std::string(tag) + ">", campo(tag));
    entidade.adicionarTag(std::string("<CLIENTE_RAZAO_SOCIAL>"), campo("RAZAO_SOCIAL"));
    for (const char* tag :
         {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
          "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
          "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>"})
        entidade.adicionarTag(std::string(tag), std::string());
    entidade.adicionarTag(std::string("<TITULO_DATA_VENCIMENTO>"), campo("DATA_VENCIMENTO"));
    entidade.adicionarTag(std::string("<TITULO_NUMERO_NOTA>"), campo("NOTA_SAIDA"));

    const std::string arquivo = Caminho.empty() ? carregarBoleto(SequencialTitulo) : Caminho;
    if (!arquivo.empty()) {
        auto anexo = std::make_shared<TAnexo>();
        const std::string nome = std::filesystem::path(arquivo).filename().string();
        anexo->nomeArquivo = nome;
        anexo->caminhoArquivo = arquivo;
        anexo->tamanhoArquivo = composer->getTamanhoArquivoFormatado(arquivo);
        notificacao->ListaAnexos.AddObject(nome, anexo);
        entidade.adicionarTag(std::string("<LISTA_ANEXO>"), nome);
    }

    if (!rtl::Trim(destinatarios).empty() &&
        !rtl::Trim(rtl::VarToStr(notificacao->remetente)).empty()) {
        TListaNotificacoes lista;
        lista.AddObject(rtl::VarToStr(notificacao->chave), notificacao);
        return composer->notificar(lista);
    }
    if (avisoEmailRegistrado || !console)
        return true;
    db::Params n;
    n.CreateParam("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(SequencialTitulo);
    const auto nfe = framework::FirstRow(
        "SELECT /*PRG# 9070*/ NF.NUMERO_DOCUMENTO, NF.SERIE\n"
        "  FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
        "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA\n"
        "  JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
        " WHERE RT.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER\n"
        "   AND NS.SITUACAO = 'I' AND NF.SITUACAO = 'A'",
        n);
    const std::string numero = nfe ? rtl::VarToStr(nfe->Field("NUMERO_DOCUMENTO")) : std::string();
    const std::string serie = nfe ? rtl::VarToStr(nfe->Field("SERIE")) : std::string();
    const std::string texto =
        rtl::Trim(rtl::VarToStr(notificacao->remetente)).empty()
            ? "É necessário informar o email do remetente(Processo Notificação 1) para a NFe " +
                  numero + " série " + serie
            : "É necessário informar o email do destinatário(Grupo Financeiro dos emails da "
              "Entidade) para a NFe " +
                  numero + " série " + serie;
    if (console->exibirLog)
        console->exibirLog(texto, 255);
    avisoEmailRegistrado = true;
    return false;
}
