// The carrier's e-mail of a load both consoles queue after a send.

#include "edoc/common/EmailTransportadora.h"

#include <filesystem>
#include <string>
#include <vector>

#include "edoc/common/EnvioNotificacaoFila.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;

namespace {

void Texto(db::Query& q, std::initializer_list<const char*> linhas) {
    q.Close();
    q.SQL().Clear();
    for (const char* l : linhas)
        q.SQL().Add(l);
}

std::string Numero(double v) {
    return rtl::FloatToStr(v);
}

std::string Substitui(const std::string& texto, const char* marca, const std::string& valor) {
    return rtl::StringReplace(texto, marca, valor, rtl::rfReplaceAll | rtl::rfIgnoreCase);
}

// One message's invoices: the list text and the access keys.
struct TMensagemCarga {
    double romaneio = 0;
    double transportadora = 0;
    double empresa = 0;
    double primeiraNota = 0;
    int notas = 0;
    std::string lista;
    std::vector<std::string> chaves;
    bool temTexto = false;
    std::string assunto;
    std::string mensagem;
    rtl::Variant processo;
};

// The files of the message's invoices, deleted with this object.
struct TArquivosCarga {
    std::vector<edoc::TAnexoFila> anexos;
    ~TArquivosCarga() {
        std::error_code ec;
        for (const edoc::TAnexoFila& a : anexos)
            std::filesystem::remove(a.caminho, ec);
    }
};

constexpr int kPadrao = 0;
constexpr int kErro = 255;

const char* const kFalhaEndereco =
    "Erro ao enviar email. Verifique os dados do Remetente e/ou Destinatário";

}  // namespace

void EnviarEmailTransportadora(ConsultasTransportadora& c, db::Dataset& query,
                               const AnexosTransportadora& anexar) {
    // Key 15: the authorised invoices just sent.
    LimpaClausulaIn(15);
    for (query.First(); !query.Eof(); query.Next())
        if (query.FieldByName("SITUACAO").AsString() == "A")
            InsereClausulaIn(15, query.FieldByName("ID_NOTA_FISCAL").AsFloat());
    Texto(c.transportadora,
          {"SELECT /*9038*/ R.SEQUENCIAL_ROMANEIO, R.SEQUENCIAL_TRANSPORTADORA, T.ID_AUTO_TEXTO,",
           "       NS.SEQUENCIAL_PEDIDO, NS.NOTA_SAIDA, NS.DATA_EMISSAO, NF.CHAVE_ACESSO,",
           "       NS.PESO_BRUTO, NS.VALOR_TOTAL, R.PLACA_VEICULO, T.RAZAO_SOCIAL,",
           "       NF.ID_NOTA_FISCAL, NF.CODIGO_EMPRESA", "  FROM VELTA_VEN.ROMANEIO R",
           "  JOIN VELTA_VEN.TRANSPORTADORA T",
           "    ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA",
           "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
           "  JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL",
           " WHERE NVL(T.ENVIAR_EMAIL_TRANSPORTADORA, 0) = 1", "   AND R.SEQUENCIAL_ROMANEIO IN",
           "       (SELECT N2.SEQUENCIAL_ROMANEIO FROM VELTA_MAT.NOTA_SAIDA N2",
           "         WHERE N2.ID_NOTA_FISCAL IN",
           "               (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 15))",
           " ORDER BY R.SEQUENCIAL_ROMANEIO DESC, NS.NOTA_SAIDA, NF.ID_NOTA_FISCAL"});
    Texto(c.autoTexto,
          {"SELECT /*9038*/ A.* FROM VELTA.AUTO_TEXTO A WHERE A.ID_AUTO_TEXTO = :ID_AUTO_TEXTO"});
    Texto(c.dadosEmail,
          {"SELECT /*9038*/ DISTINCT E.MAIL_FATURAMENTO_SAIDA REMETENTE, E.RAZAO_SOCIAL,",
           "       TRIM(EE.EMAIL) DESTINO", "  FROM VELTA_FIS.EMPRESA E",
           "  JOIN VELTA_VEN.TRANSPORTADORA T",
           "    ON T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA",
           "  JOIN VELTA_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = T.ID_ENTIDADE",
           " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA AND TRIM(EE.EMAIL) IS NOT NULL",
           " ORDER BY 3"});
    c.transportadora.Open();
    if (c.transportadora.IsEmpty()) {
        c.transportadora.Close();
        return;
    }
    c.log("Enviando e-mail para Transportadora ...", kPadrao);

    TMensagemCarga m;
    auto inicia = [&] {
        m = TMensagemCarga();
        m.romaneio = c.transportadora.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
        m.transportadora = c.transportadora.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat();
        m.empresa = c.transportadora.FieldByName("CODIGO_EMPRESA").AsFloat();
        m.primeiraNota = c.transportadora.FieldByName("ID_NOTA_FISCAL").AsFloat();
        c.autoTexto.Close();
        c.autoTexto.ParamByName("ID_AUTO_TEXTO")
            .SetValue(c.transportadora.FieldByName("ID_AUTO_TEXTO").Value());
        c.autoTexto.Open();
        c.dadosEmail.Close();
        c.dadosEmail.ParamByName("SEQUENCIAL_TRANSPORTADORA").SetAsFloat(m.transportadora);
        c.dadosEmail.ParamByName("CODIGO_EMPRESA").SetAsFloat(m.empresa);
        c.dadosEmail.Open();
        m.temTexto = !c.autoTexto.IsEmpty();
        if (!m.temTexto)
            return;
        m.processo = c.autoTexto.FieldByName("ID_PROCESSO_NOTIFICACAO").Value();
        const std::string empresa = c.dadosEmail.IsEmpty()
                                        ? std::string()
                                        : c.dadosEmail.FieldByName("RAZAO_SOCIAL").AsString();
        for (auto [destino, coluna] :
             {std::pair{&m.assunto, "ASSUNTO"}, {&m.mensagem, "MENSAGEM"}}) {
            std::string t = c.autoTexto.FieldByName(coluna).AsString();
            t = Substitui(t, "<placa_veiculo>",
                          c.transportadora.FieldByName("PLACA_VEICULO").AsString());
            t = Substitui(t, "<sequencial_romaneio>", Numero(m.romaneio));
            t = Substitui(t, "<razao_social_empresa>", empresa);
            t = Substitui(t, "<razao_social_transportadora>",
                          c.transportadora.FieldByName("RAZAO_SOCIAL").AsString());
            *destino = t;
        }
    };
    auto fecha = [&](bool continua) {
        if (continua)
            m.lista += "CONTINUE...";
        m.mensagem = Substitui(m.mensagem, "<lista_dados_notas>", m.lista);
        const std::string transportadora = Numero(m.transportadora);
        if (!m.temTexto) {
            c.log("Texto de E-mail da Transportadora (" + transportadora + ") não configurado!",
                  kPadrao);
            return;
        }
        if (c.dadosEmail.IsEmpty()) {
            c.log("Nenhum e-mail da Transportadora (" + transportadora + ") configurado!", kPadrao);
            return;
        }
        TArquivosCarga arquivos;
        bool arquivosProntos = true;
        if (anexar) {
            try {
                anexar(m.chaves, arquivos.anexos);
            } catch (const std::exception&) {
                arquivosProntos = false;
            }
        }
        bool algum = false;
        std::vector<double> fila;
        for (c.dadosEmail.First(); !c.dadosEmail.Eof(); c.dadosEmail.Next()) {
            try {
                if (!arquivosProntos)
                    throw rtl::Exception(kFalhaEndereco);
                edoc::TNotificacaoFila n;
                n.idProcesso = m.processo;
                n.remetente = c.dadosEmail.FieldByName("REMETENTE").AsString();
                n.destinatario = c.dadosEmail.FieldByName("DESTINO").AsString();
                n.assunto = m.assunto;
                n.mensagem = m.mensagem;
                n.tabela = "VELTA_NFE.NOTA_FISCAL";
                n.chave = Numero(m.primeiraNota);
                n.codigoEmpresa = m.empresa;
                n.somenteData = true;
                fila.push_back(
                    edoc::gravarNotificacaoFila(framework::DataBase(), n, arquivos.anexos));
            } catch (const rtl::EAbort&) {
                throw;
            } catch (const std::exception&) {
                c.log(kFalhaEndereco, kErro);
            }
        }
        // Inside the caller's work they leave once it is committed (a
        // refusal then kept on its row), never from work rolled back.
        if (framework::DataBase().InTransaction()) {
            framework::enviarNotificacoesConfirmadas(framework::DataBase(), fila, {});
            if (!fila.empty())
                c.log("E-mail do Romaneio (" + Numero(m.romaneio) + ") para Transportadora (" +
                          transportadora + ") na fila: segue quando a operação for concluída.",
                      kPadrao);
            return;
        }
        // Sent when the mail server accepted it; else it stays queued with
        // its reason, and the log says so.
        std::string falha;
        for (double id : fila) {
            const std::string erro = edoc::enviarNotificacaoFila(framework::DataBase(), id);
            if (erro.empty())
                algum = true;
            else if (falha.empty())
                falha = erro;
        }
        if (algum)
            c.log("E-mail do Romaneio (" + Numero(m.romaneio) + ") enviado para Transportadora (" +
                      transportadora + ").",
                  kPadrao);
        if (!falha.empty())
            c.log("E-mail do Romaneio (" + Numero(m.romaneio) + ") para Transportadora (" +
                      transportadora + ") não enviado: " + falha +
                      " Ficou na fila de notificações.",
                  kErro);
    };

    const std::string quebra = "\r\n";
    bool nova = true;
    for (c.transportadora.First(); !c.transportadora.Eof();) {
        if (nova) {
            inicia();
            nova = false;
        }
        const rtl::TDateTime emissao =
            c.transportadora.FieldByName("DATA_EMISSAO").IsNull()
                ? 0
                : c.transportadora.FieldByName("DATA_EMISSAO").AsDateTime();
        const std::string chave = c.transportadora.FieldByName("CHAVE_ACESSO").AsString();
        m.lista += "     Pedido: " + c.transportadora.FieldByName("SEQUENCIAL_PEDIDO").AsString() +
                   quebra + "     Nota: " + c.transportadora.FieldByName("NOTA_SAIDA").AsString() +
                   quebra + "     Data: " +
                   (emissao == 0 ? std::string() : rtl::FormatDateTime("dd/mm/yyyy", emissao)) +
                   quebra + "     Chave de Acesso: " + chave + quebra +
                   "     Peso Bruto: " + c.transportadora.FieldByName("PESO_BRUTO").AsString() +
                   " Kg " + quebra + "     Valor Total: R$ " +
                   c.transportadora.FieldByName("VALOR_TOTAL").AsString() + quebra + quebra;
        m.chaves.push_back(chave);
        ++m.notas;
        c.transportadora.Next();
        const bool fim = c.transportadora.Eof();
        const bool outraCarga =
            !fim && c.transportadora.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat() != m.romaneio;
        if (fim || outraCarga || m.notas == 10) {
            fecha(!fim && !outraCarga);
            nova = true;
        }
    }
    c.transportadora.Close();
    c.autoTexto.Close();
    c.dadosEmail.Close();
    c.log("Envio de email para Transportadora finalizado.", kPadrao);
}
