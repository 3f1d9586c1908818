/*
 * Audits the collection settings behind a generated slip. ValidarHomologacaoBoleto drives it from
 * the screen's current row: it clears this session's divergence rows, picks the account, loads
 * that account's stored key and builds a new one from kCampos. An account still under homologation
 * has its stored key overwritten and a history row added; a homologated one has both keys split on
 * "|" and compared position by position. The order of kCampos ties everything together, since it
 * fixes the key, the labels and the meaning of each position in keys already stored.
 */
#include "boleto/U_ValidacaoHomologacaoBoleto.h"

#include <unistd.h>

#include "boleto/U_EdocImpressaoBoleto.h"
#include "framework/global/U_VELTA.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;

namespace {

// One prefix serves both directions of EmbaralhaTexto, so a stored key is read back with the same
// argument it was written with.
constexpr const char* kPrefixo = kPrefixoChaveHomologacao;

// One position of the key. Its 1-based position is its index in kCampos plus one, and
// MontarChaveHomologacaoBoleto picks the source of the entries without a column by that number.
struct Campo {
    const char* rotulo;
    const char* coluna;  // of the selection row; nullptr: a value of the screen
};

// Positions 42 to 53 come from the screen's own queries and fields.
const Campo kCampos[] = {
    {"Número Documento", "NUMERO_DOCUMENTO_BOLETO"},
    {"Impressão Vencimento", "IMPRESSAO_VENCIMENTO_FAT"},
    {"Complemento Cedente", "COMPLEMENTO_CEDENTE"},
    {"Valor Mínimo Boleto", "VALOR_MINIMO_BOLETO"},
    {"Não Imprimir/Enviar Boleto no Faturamento", "NAO_EMITE_BOLETO_FATURAMENTO"},
    {"Taxa Adicional", "TAXA_ADICIONAL"},
    {"Mora Diária", "PERCENTUAL_MORA_DIARIA"},
    {"Local Pagamento", "LOCAL_PAGAMENTO"},
    {"Carteira", "CARTEIRA"},
    {"Carteira Boleto", "CARTEIRA_IMPRESSAO"},
    {"Espécie Boleto", "ESPECIE_BOLETO"},
    {"Nome Cedente", "NOME_CEDENTE"},
    {"Imprime Endereço Cedente", "IMPRIME_ENDERECO_CEDENTE"},
    {"Endereço Cedente", "ENDERECO_CEDENTE"},
    {"Imprime Sacador Avalista", "IMPRIME_SACADOR_AVALISTA"},
    {"Uso Banco", "USO_BANCO_COBRANCA"},
    {"Imprime Dígito Verificador", "IMPRIME_DIGITO_VERIFICADOR"},
    {"Seguir Regra Padrão para o Nosso Número", "NOSSO_NUMERO_REGRA_PADRAO"},
    {"Aceite", "ACEITE_COBRANCA"},
    {"Código Cedente Formatado", "CODIGO_CEDENTE_FORMATADO"},
    {"Código Cedente", "CODIGO_CEDENTE"},
    {"Dígito Cedente", "DIGITO_CEDENTE"},
    {"Código Empresa Banco", "CODIGO_EMPRESA_BANCO"},
    {"Identificação Empresa", "IDENTIFICACAO_EMPRESA_COBRANCA"},
    {"Sequencial Conta Corrente Default", "SEQ_CONTA_CORRENTE_DEFAULT"},
    {"Conta Corrente Default", "CONTA_CORRENTE_DEFAULT"},
    {"Dígito Conta Corrente Default", "DIGITO_CONTA_CORRENTE_DEFAULT"},
    {"Tipo Conta", "TIPO_CONTA"},
    {"Multa", "MULTA"},
    {"Tipo Identificador Boleto", "TIPO_IDENTIFICADOR_BOLETO"},
    {"Cobrança Registrada", "COBRANCA_REGISTRADA"},
    {"Tipo Cobrança", "TIPO_COBRANCA_CARTEIRA"},
    {"CIP", "CIP"},
    {"Responsabilidade Boleto", "BOLETO_RESPONSABILIDADE"},
    {"Dias Protesto", "DIAS_PROTESTO"},
    {"Convênio Pagamento", "CODIGO_CONVENIO_PAGAMENTO"},
    {"Imprime Linha Digitável no Recibo do Pagador", "LINHA_DIGITAVEL_RECIB_PAGADOR"},
    {"Operação DAYCOVAL", "OPERACAO_DAYCOVAL"},
    {"Código Cedente DAYCOVAL", "CODIGO_CEDENTE_DAYCOVAL"},
    {"Dígito Cedente DAYCOVAL", "DIGITO_CEDENTE_DAYCOVAL"},
    {"Nome Beneficiário", "NOME_BENEFICIARIO"},
    {"Imprime Comprovante Entrega", nullptr},
    {"Observação", nullptr},
    {"Posto Agência", nullptr},
    {"Conta Correspondente", "SEQ_CONTA_CORRESPONDENTE"},
    {"Banco Correspondente", "BANCO_CORRESPONDENTE"},
    {"Agencia Default", nullptr},
    {"Dígito Agência Default", nullptr},
    {"Agência Correspondente", nullptr},
    {"Dígito Agência Correspondente", nullptr},
    {"Conta Correspondente", nullptr},
    {"Dígito Conta Correspondente", nullptr},
    {"Desconto Abatimento Boleto", nullptr},
    {"Início Faixa", "NOSSO_NUMERO_INI"},
    {"Fim Faixa", "NOSSO_NUMERO_FIM"},
    {"Prefixo/Código Convenio", "PREFIXO_BOLETO"},
    {"Quantidade para Aviso", "QUANTIDADE_RESTA_MSG"},
    {"Exibir Aviso de Término da Faixa", "FLAG_MENSAGEM"},
};
// Keys in the database hold values by position only. Moving an entry would compare old values
// under another label, and adding or removing one makes every stored key differ in count. The
// position numbers tested in MontarChaveHomologacaoBoleto must follow any such change; positions
// 45 and 46 do have columns, although they lie among the screen's values.
static_assert(sizeof(kCampos) / sizeof(kCampos[0]) == 58);

// Drops every CR and LF, so "ab\r\ncd" becomes "abcd" and a line break alone never counts as a
// changed value.
std::string SemQuebras(const std::string& texto) {
    std::string r;
    for (char c : texto)
        if (c != '\r' && c != '\n')
            r += c;
    return r;
}

// Splits on "|" and keeps empty parts: "a||b" gives three parts and "a|" gives two. Empty text
// gives one empty part, so the result is never empty and size() - 1 cannot wrap below zero.
std::vector<std::string> Partes(const std::string& chave) {
    std::vector<std::string> partes;
    std::string atual;
    for (char c : SemQuebras(chave)) {
        if (c == '|') {
            partes.push_back(atual);
            atual.clear();
        } else {
            atual += c;
        }
    }
    // The last part has no bar after it, so it is added here.
    partes.push_back(atual);
    return partes;
}

// Writes one divergence row under this session's mark. The title comes from h, so the caller must
// have set Sequencial_titulo_receber after loading h.
void GravaDivergencia(const THomologacaoBoleto& h, const std::string& campo,
                      const std::string& antigo, const std::string& novo) {
    db::Params p;
    p.CreateParam("SESSAO").SetAsString(SessaoHomologacao());
    p.CreateParam("CONTA").SetAsFloat(h.sequencial_conta_corrente);
    p.CreateParam("ESPECIE").SetAsFloat(h.Id_especie_cobranca);
    p.CreateParam("TITULO").SetAsFloat(h.Sequencial_titulo_receber);
    p.CreateParam("CAMPO").SetAsString(campo);
    p.CreateParam("ANTIGO").SetAsString(antigo);
    p.CreateParam("NOVO").SetAsString(novo);
    framework::Execute(
        "INSERT /*PRG# 9070*/ INTO VELTA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO\n"
        "  (ID_DIVERGENCIA, SESSAO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA,\n"
        "   SEQUENCIAL_TITULO_RECEBER, CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO)\n"
        "VALUES (VELTA_FIN.SQ_DIVERGENCIA_HOMOLOGACAO.NEXTVAL, :SESSAO, :CONTA, :ESPECIE,\n"
        "   :TITULO, :CAMPO, :ANTIGO, :NOVO)",
        p);
}

// Loads the stored key of one (species, account) pair and returns false when the pair has no row.
// The left join keeps the row even when the account itself is not found.
bool CarregaHomologacaoBoleto(double especie, double conta, THomologacaoBoleto& h) {
    db::Params p;
    p.CreateParam("ESPECIE").SetAsFloat(especie);
    p.CreateParam("CONTA").SetAsFloat(conta);
    const auto linha = framework::FirstRow(
        "SELECT /*PRG# 9070*/ H.ID_HOMOLOGACAO_BOLETO, H.HOMOLOGADO, H.CHAVE_BOLETO,\n"
        "       H.DATA_CHAVE_BOLETO, H.USUARIO_CHAVE_BOLETO, H.VERSAO_CHAVE_BOLETO,\n"
        "       H.ID_ESPECIE_COBRANCA, H.SEQUENCIAL_CONTA_CORRENTE,\n"
        "       CC.NUMERO_CONTA || '-' || CC.DIGITO DESCRICAO_CONTA\n"
        "  FROM VELTA_FIN.HOMOLOGACAO_BOLETO H\n"
        "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE CC\n"
        "    ON CC.SEQUENCIAL_CONTA_CORRENTE = H.SEQUENCIAL_CONTA_CORRENTE\n"
        " WHERE H.ID_ESPECIE_COBRANCA = :ESPECIE AND H.SEQUENCIAL_CONTA_CORRENTE = :CONTA",
        p);
    // The reset discards whatever the caller had put in h, and on a false return leaves it with
    // default values.
    h = THomologacaoBoleto();
    if (!linha)
        return false;
    h.Id_homologacao_boleto =
        rtl::StrToFloatDef(rtl::VarToStr(linha->Field("ID_HOMOLOGACAO_BOLETO")), 0);
    h.Homologado = linha->Field("HOMOLOGADO");
    h.Chave_boleto = rtl::VarToStr(linha->Field("CHAVE_BOLETO"));
    h.Data_chave_boleto = rtl::VarToStr(linha->Field("DATA_CHAVE_BOLETO"));
    h.Usuario_chave_boleto = rtl::VarToStr(linha->Field("USUARIO_CHAVE_BOLETO"));
    h.Versao_chave_boleto = rtl::VarToStr(linha->Field("VERSAO_CHAVE_BOLETO"));
    h.Descricao_conta = rtl::VarToStr(linha->Field("DESCRICAO_CONTA"));
    h.Id_especie_cobranca = especie;
    h.sequencial_conta_corrente = conta;
    return true;
}

}  // namespace

// Built from kCampos on the first call and kept for the life of the program, so the reference
// stays valid. Index i holds the label of position i + 1.
const std::vector<std::string>& RotulosChaveHomologacao() {
    static const std::vector<std::string> rotulos = [] {
        std::vector<std::string> r;
        for (const Campo& c : kCampos)
            r.emplace_back(c.rotulo);
        return r;
    }();
    return rotulos;
}

// Database user and process id, such as "USER:4321". Two processes of the same user keep separate
// rows, while all screens within one process share the same mark.
std::string SessaoHomologacao() {
    return UsuarioBanco() + ":" + std::to_string(static_cast<long>(::getpid()));
}

// Joins the values in the order of kCampos. The caller must have checked that tela.Selecao exists
// and stands on a row, because it is dereferenced at once.
std::string MontarChaveHomologacaoBoleto(TF_eDocImpressaoBoleto& tela) {
    db::Query& q = *tela.Selecao;
    const std::vector<std::string> agencia = [&] {
        std::vector<std::string> partes = Partes(tela.V_DadosAgenciaBoleto);
        // Exactly six parts, so positions 47 to 52 can index them without a check. "0123|4" fills
        // positions 47 and 48 and leaves the other four empty; parts after the sixth are dropped.
        partes.resize(6);
        return partes;
    }();
    std::string chave;
    int posicao = 0;
    for (const Campo& c : kCampos) {
        ++posicao;
        std::string valor;
        if (c.coluna) {
            valor = q.FieldByName(c.coluna).AsString();
        } else if (posicao == 42) {
            // A closed or empty query leaves the value blank but still keeps its position, as for
            // position 53 below.
            if (tela.Q_ParametrosFinanceiro.Active() && !tela.Q_ParametrosFinanceiro.IsEmpty())
                valor = tela.Q_ParametrosFinanceiro.FieldByName("IMPRIME_COMPROVANTE_ENTREGA")
                            .AsString();
        } else if (posicao == 43) {
            valor = tela.V_ObservacaoBoleto;
        } else if (posicao == 44) {
            valor = tela.V_PostoAgencia;
        } else if (posicao >= 47 && posicao <= 52) {
            // Position 47 reads part 0 and position 52 reads part 5.
            valor = agencia[static_cast<std::size_t>(posicao - 47)];
        } else if (posicao == 53) {
            if (tela.Q_Parametros.Active() && !tela.Q_Parametros.IsEmpty())
                valor = tela.Q_Parametros.FieldByName("DESCONTO_ABATIMENTO_BOLETO").AsString();
        }
        // A bar goes before every value but the first, so 58 values give 57 bars. Even when all
        // the values are blank, the key is not empty.
        if (posicao > 1)
            chave += "|";
        chave += valor;
    }
    return chave;
}

bool ExisteDivergenciaHomologacao() {
    db::Params p;
    p.CreateParam("SESSAO").SetAsString(SessaoHomologacao());
    return framework::FirstRow(
               "SELECT /*PRG# 9070*/ 1 EXISTE FROM VELTA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO\n"
               " WHERE SESSAO = :SESSAO",
               p)
        .has_value();
}

// Does nothing without an active, non-empty selection. Later exits depend on the stored row: none
// for the pair, a key version other than "1", or the end of the comparison for a homologated
// account.
void ValidarHomologacaoBoleto(TF_eDocImpressaoBoleto& tela) {
    THomologacaoBoleto h;
    if (tela.Selecao == nullptr || !tela.Selecao->Active() || tela.Selecao->IsEmpty())
        return;
    db::Query& q = *tela.Selecao;
    {
        // Clearing comes before every later exit, so a slip whose account has no homologation row
        // does not inherit the divergences of the slip before it.
        db::Params p;
        p.CreateParam("SESSAO").SetAsString(SessaoHomologacao());
        framework::Execute(
            "DELETE /*PRG# 9070*/ FROM VELTA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO WHERE SESSAO = "
            ":SESSAO",
            p);
    }
    // The correspondent account, when the row has one, takes the place of the default account. The
    // stored key is looked up and updated under the account chosen here.
    const double conta = !q.FieldByName("SEQ_CONTA_CORRESPONDENTE").IsNull()
                             ? q.FieldByName("SEQ_CONTA_CORRESPONDENTE").AsFloat()
                             : q.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").AsFloat();
    const double especie = q.FieldByName("ID_ESPECIE_COBRANCA").AsFloat();
    if (!CarregaHomologacaoBoleto(especie, conta, h))
        return;
    // Set only now because loading resets h; both the divergence rows and the history row take the
    // title from it.
    h.Sequencial_titulo_receber = q.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
    std::string versao = rtl::Trim(h.Versao_chave_boleto);
    // A blank version or "0" counts as version 1, the only one for which a key is built here. With
    // "2", for instance, chave stays empty.
    if (versao.empty() || versao == "0")
        versao = "1";
    std::string chave;
    if (versao == "1") {
        chave = MontarChaveHomologacaoBoleto(tela);
        if (!chave.empty())
            chave = EmbaralhaTexto("E", chave, kPrefixo);
    }
    // Blank or "0" means still under homologation; any other text leads to the comparison.
    const std::string homologado = rtl::Trim(rtl::VarToStr(h.Homologado));
    if (!homologado.empty() && homologado != "0") {
        // ComparaChaveHomologacao
        const std::string gravada =
            h.Chave_boleto.empty() ? std::string() : EmbaralhaTexto("D", h.Chave_boleto, kPrefixo);
        // The new key is unscrambled again, so both sides of the comparison have been through the
        // same conversion.
        const std::string nova =
            chave.empty() ? std::string() : EmbaralhaTexto("D", chave, kPrefixo);
        if (versao != "1")
            return;
        const std::vector<std::string> antigas = Partes(gravada);
        const std::vector<std::string> novas = Partes(nova);
        // With different counts the positions no longer match, so a single row records the counts
        // instead of the values. They are numbers of bars: a full key gives "57" and an empty
        // stored key gives "0".
        if (antigas.size() != novas.size()) {
            GravaDivergencia(h, "ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE",
                             std::to_string(antigas.size() - 1), std::to_string(novas.size() - 1));
            ui::MessageBox(
                "Houve Alteração na quantidade de registro que compõem a chave de homologação!",
                ".:: Erro ::.", ui::MB_OK | ui::MB_ICONWARNING);
        } else {
            const std::vector<std::string>& rotulos = RotulosChaveHomologacao();
            // The comparison is by exact text, with one row for each difference. If position 7
            // goes from "1" to "2", i is 6 and the row reads "Mora Diária", "1", "2". The second
            // bound keeps the label lookup in range for keys of more than 58 parts.
            for (std::size_t i = 0; i < antigas.size() && i < rotulos.size(); ++i)
                if (antigas[i] != novas[i])
                    GravaDivergencia(h, rotulos[i], antigas[i], novas[i]);
        }
        // The rows were cleared at the start, so those found now come from the comparison above.
        // The flag is only raised here, never lowered.
        if (ExisteDivergenciaHomologacao())
            tela.VDivergenciaHomologacao = true;
        // Leaving here keeps the stored key of a homologated account unchanged as the reference
        // for later slips.
        return;
    }
    // GravaChaveHomologacao: the account is under homologation.
    db::Params p;
    // Each slip under homologation overwrites the key, so the last one before homologation becomes
    // the reference. The update also turns a null HOMOLOGADO into '0'.
    p.CreateParam("CHAVE").SetAsMemo(chave);
    p.CreateParam("VERSAO").SetAsInteger(static_cast<std::int64_t>(rtl::StrToFloatDef(versao, 1)));
    p.CreateParam("ESPECIE").SetAsFloat(h.Id_especie_cobranca);
    p.CreateParam("CONTA").SetAsFloat(h.sequencial_conta_corrente);
    framework::Execute(
        "UPDATE /*PRG# 9070*/ VELTA_FIN.HOMOLOGACAO_BOLETO\n"
        "   SET CHAVE_BOLETO = :CHAVE, HOMOLOGADO = NVL(HOMOLOGADO, '0'),\n"
        "       DATA_CHAVE_BOLETO = SYSDATE, USUARIO_CHAVE_BOLETO = USER,\n"
        "       VERSAO_CHAVE_BOLETO = :VERSAO\n"
        " WHERE ID_ESPECIE_COBRANCA = :ESPECIE AND SEQUENCIAL_CONTA_CORRENTE = :CONTA",
        p);
    // The history gains a row for each slip, with its title, whereas the key row keeps only the
    // latest state.
    db::Params hst;
    hst.CreateParam("CONTA").SetAsFloat(h.sequencial_conta_corrente);
    hst.CreateParam("ESPECIE").SetAsFloat(h.Id_especie_cobranca);
    hst.CreateParam("TITULO").SetAsFloat(h.Sequencial_titulo_receber);
    framework::Execute(
        "INSERT /*PRG# 9070*/ INTO VELTA_FIN.HISTORICO_HOMOLOGACAO\n"
        "  (ID_HISTORICO_HOMOLOGACAO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, TIPO,\n"
        "   SEQUENCIAL_TITULO_RECEBER, USUARIO, DATA)\n"
        "VALUES (VELTA_FIN.SQ_HISTORICO_HOMOLOGACAO.NEXTVAL, :CONTA, :ESPECIE, 'B', :TITULO,\n"
        "   USER, SYSDATE)",
        hst);
    ui::MessageBox("ATENÇÃO! Conta Corrente em Homologação!", ".:: Advertência ::.",
                   ui::MB_OK | ui::MB_ICONWARNING);
}
