/*
 * Prints the selected standalone notes as one text job and prepares the database marks that follow
 * it. ImprimeNotasAvulsas confirms the printer, sets the page, runs the query built by
 * SqlNotaAvulsa (or the layout's own), gives a number to the notes that need one and calls the
 * layout for each row. While printing it only collects what must be stored; the marks are written
 * through callbacks given to EntregaNumerada. A failure or a cancelled set-up before that point
 * therefore leaves no mark. The remaining functions serve the layouts: tax and registration boxes,
 * text chunks and the highest company selected.
 */
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"

#include <map>
#include <optional>
#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Dialogs.h"
#include "printing/EntregaNumerada.h"
#include "printing/nota_avulsa/ConsultasNotaAvulsa.h"
#include "printing/nota_avulsa/TelaNotaAvulsa.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"

namespace velta::printing {

namespace {

// The mark of a note handed off: its number, its titles renumbered with it
// and the company's last printed number, never moved back.
const std::string kNotaETitulos =
    "  update velta_mat.nota_saida set situacao = 'I', nota_saida = :nota\n"
    "   where sequencial_nota_saida = :sequencial_nota_saida;\n"
    "  update velta_fin.titulo_receber t\n"
    "     set t.numero_titulo = TO_CHAR(:nota) ||\n"
    "         CASE WHEN VELTA.POS('-', T.NUMERO_TITULO) > 0\n"
    "              THEN SUBSTR(T.NUMERO_TITULO, VELTA.POS('-', T.NUMERO_TITULO)) END\n"
    "   where t.sequencial_titulo_receber in (select r.sequencial_titulo_receber\n"
    "            from velta_fin.relacionamento_titulo_receber r\n"
    "           where r.sequencial_nota_saida = :sequencial_nota_saida);\n";

// The text is joined from kNotaETitulos, which must stay defined above it because constants of one
// file are initialised in order. With :nota = 250 a title '100-2' becomes '250-2' and a title
// '100' becomes '250'. A stored sequence of 260 stays 260. The update touches no row for a company
// without a sequence, and the insert after it then makes that row.
const std::string kMarcaImpressa =
    "Begin /*PRG#4871*/\n" + kNotaETitulos +
    "  update velta_mat.nota_saida_sequencia\n"
    "     set sequencia_nota = greatest(nvl(sequencia_nota, 0), :nota)\n"
    "   where codigo_empresa = :empresa;\n"
    "  insert into velta_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota)\n"
    "  select :empresa, :nota from dual where not exists (select 1\n"
    "           from velta_mat.nota_saida_sequencia where codigo_empresa = :empresa);\n"
    "End;";

// The mark without the company's sequence.
const std::string kMarcaSemSequencia = "Begin /*PRG#4871*/\n" + kNotaETitulos + "End;";

// The same mark with the addressee's state.
const char* const kMarcaUf =
    "Begin /*PRG#4871*/\n"
    "  update velta_mat.nota_saida set uf = :uf\n"
    "   where sequencial_nota_saida = :sequencial_nota_saida;\n"
    "End;";

// Only the situation of a note handed off (its series 'U' when the form is
// not controlled).
const char* const kMarcaSituacao =
    "update /*PRG#4871*/ velta_mat.nota_saida set situacao = 'I'\n"
    " where sequencial_nota_saida = :sequencial_nota_saida";
const char* const kMarcaSituacaoSerie =
    "update /*PRG#4871*/ velta_mat.nota_saida set situacao = 'I', serie = 'U'\n"
    " where sequencial_nota_saida = :sequencial_nota_saida";

// What has to be stored for one note, copied out of the query row. The query has moved on and is
// closed by the time the marks are written, so nothing can be read from it then.
struct Marca {
    double nota = 0;
    rtl::Variant empresa;
    rtl::Variant sequencial;
    rtl::Variant uf;
    // Tells a state that must be stored from one that was not asked for; uf is null in the second
    // case.
    bool comUf = false;
};

// The company's next number under the lock; the notes of this run not yet
// stored count as taken.
class NumeracaoDoRun {
public:
    // Both arguments are kept by reference, so they must outlive this object.
    NumeracaoDoRun(db::Database& base, const NumeroNotaAvulsa& regra)
        : base_(base), regra_(regra) {}
    // The company's stored number is read under the lock once for the run:
    // the run's transaction then holds the lock, and the run stores its
    // numbers only when it marks its notes, after the job.
    double Proximo(double empresa) {
        // The first note of a company asks the database, later ones count on from memory. If the
        // database gives 501, the company's next notes get 502 and 503, while another company
        // starts its own count.
        const auto it = ultimo_.find(empresa);
        double numero =
            it == ultimo_.end() ? ProximoNumeroFormulario(base_, empresa) : it->second + 1;
        // The skip is applied before the number is remembered, so the following note counts on
        // from the number really used and not from the skipped one.
        if (regra_.seisDigitos)
            numero = SaltaSeisZeros(numero);
        ultimo_[empresa] = numero;
        return numero;
    }

private:
    db::Database& base_;
    const NumeroNotaAvulsa& regra_;
    std::map<double, double> ultimo_;
};

// Leaves the number, the titles and the company's sequence as they are; `serie` chooses the
// statement that also rewrites the series.
void MarcaSituacao(db::Database& base, const rtl::Variant& sequencialNota, bool serie) {
    db::Params p;
    p.CreateParam("sequencial_nota_saida").SetValue(sequencialNota);
    base.ExecSQL(serie ? kMarcaSituacaoSerie : kMarcaSituacao, p);
}

// Takes no company, since this form of the mark does not touch the sequence table.
void MarcaSemSequencia(db::Database& base, double nota, const rtl::Variant& sequencialNota) {
    db::Params p;
    p.CreateParam("nota").SetAsFloat(nota);
    p.CreateParam("sequencial_nota_saida").SetValue(sequencialNota);
    base.ExecSQL(kMarcaSemSequencia, p);
}

}  // namespace

// A null owner also ends in the library dialog, because dynamic_cast of a null pointer gives null.
bool ConfirmaImpressoraDaTela(ui::Component* owner) {
    if (auto* tela = dynamic_cast<TelaNotaAvulsa*>(owner))
        return tela->ConfirmaImpressora();
    ui::PrintDialog dialogo(nullptr, "PrintDialog1");
    return dialogo.Execute();
}

// Assembles the statement from fragments chosen by the flags. Column fragments go into `extensao`
// and each starts with a comma, so they can follow the last fixed column in any combination. Join
// fragments are placed after the tables they refer to.
std::string SqlNotaAvulsa(const ConsultaNotaAvulsa& consulta) {
    // The test is on the note's own column, not on the joined property row. The same condition
    // decides address, district, registration, city, postal code and state, so the addressee's
    // data switch together from entity to property.
    const std::string semPropriedade = "NOTA_SAIDA.ID_PROPRIEDADE_RURAL IS NULL";
    std::string endereco =
        "CASE WHEN " + semPropriedade +
        " THEN ENTIDADE.ENDERECO || ' ' || ENTIDADE.NUMERO"
        " ELSE PROPRIEDADE_RURAL.ENDERECO || ' ' || PROPRIEDADE_RURAL.NUMERO END";
    // There is no ELSE, so a note with a rural property gets a null district unless
    // enderecoDaPropriedade replaces this expression below.
    std::string bairro = "CASE WHEN " + semPropriedade + " THEN ENTIDADE.BAIRRO END";
    std::string tabelaPropriedade = "VELTA_PEC.PROPRIEDADE_RURAL";
    std::string inscricaoPropriedade = "PROPRIEDADE_RURAL.INSCRICAO_PRODUTOR";
    // Both schemas are joined under the alias PROPRIEDADE_RURAL, so the rest of the statement need
    // not know which table was chosen.
    if (consulta.propriedadeAgricola) {
        tabelaPropriedade = "VELTA_AGR.PROPRIEDADE_RURAL";
        inscricaoPropriedade = "PROPRIEDADE_RURAL.INSCRICAO_ESTADUAL";
        endereco = "CASE WHEN " + semPropriedade +
                   " THEN ENTIDADE.ENDERECO || ' ' || ENTIDADE.NUMERO"
                   " ELSE PROPRIEDADE_RURAL.NOME || '-' || PROPRIEDADE_RURAL.ENDERECO END";
    }
    // Comes after the farming block on purpose of order: with both flags set, this address wins
    // while the farming table and its registration column stay in use.
    if (consulta.enderecoDaPropriedade) {
        endereco = "NVL(PROPRIEDADE_RURAL.DESCRICAO, ENTIDADE.ENDERECO || ' ' || ENTIDADE.NUMERO)";
        bairro = "NVL(PROPRIEDADE_RURAL.BAIRRO, ENTIDADE.BAIRRO)";
    }
    const std::string nome = consulta.nomeSemCodigo
                                 ? "ENTIDADE.NOME"
                                 : "ENTIDADE.CODIGO_ENTIDADE || ' - ' || ENTIDADE.NOME";
    // A foreign entity (state 'EX') prints without registration, phone, postal code and state. NVL
    // turns a missing state into '-', so the comparison is plainly false and the data are kept.
    const std::string ex = "NVL(ENTIDADE.UF, '-') = 'EX'";
    std::string extensao, empresa;
    if (consulta.estendida) {
        extensao =
            ",\n TO_CHAR(SYSDATE,'HH24:MI:SS') HORA_SAIDA, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, "
            "E.SIF,\n"
            " VELTA_FIS.BASE_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA)"
            " BASE_ICMS_SUBSTITUICAO,\n"
            " VELTA_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA)"
            " VALOR_ICMS_SUBSTITUICAO,\n"
            " VELTA_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA)"
            " IMPOSTO_ICMS_SUBSTITUICAO\n";
        // An inner join: with the extended columns, a note whose company has no row in EMPRESA is
        // left out of the run.
        empresa = " JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NOTA_SAIDA.CODIGO_EMPRESA\n";
    }
    std::string transportadora;
    // This join reads TRANSPORTADORA.ID_ENTIDADE, so it has to be inserted after the carrier's own
    // join. It uses a second alias because ENTIDADE is already taken by the client's entity.
    if (consulta.tipoPessoaTransportadora) {
        extensao += ",\n ENTIDADE_TRANSPORTADORA.TIPO_ENTIDADE TIPO_PESSOA_TRANSP\n";
        transportadora =
            " LEFT JOIN VELTA_VEN.ENTIDADE ENTIDADE_TRANSPORTADORA ON"
            " ENTIDADE_TRANSPORTADORA.ID_ENTIDADE = TRANSPORTADORA.ID_ENTIDADE\n";
    }
    // Appends to both fragments instead of assigning them, so it works together with the carrier
    // option above. The left joins keep notes that have no payment condition or collection kind.
    if (consulta.condicaoPagamento) {
        extensao +=
            ",\n CONDICAO_PAGAMENTO.DESCRICAO DESCRICAO_PAGAMENTO,"
            " ESPECIE_COBRANCA.DESCRICAO DESCRICAO_ESPECIE_COBRANCA\n";
        transportadora +=
            " LEFT JOIN VELTA_VEN.CONDICAO_PAGAMENTO ON"
            " CONDICAO_PAGAMENTO.SEQUENCIAL_CONDICAO_PAGAMENTO ="
            " NOTA_SAIDA.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
            " LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA ON ESPECIE_COBRANCA.ID_ESPECIE_COBRANCA ="
            " NOTA_SAIDA.ID_ESPECIE_COBRANCA\n";
    }
    // The selection must already be in CLAUSULA_IN under key 0. The final ORDER BY fixes the print
    // order and with it the order in which new numbers are given out. CONFIG_VELTA is joined on 1
    // = 1 to put its setting beside each note: an empty table still returns the notes, but several
    // rows would repeat them. The IPI total falls back to the note's stored value when the
    // function gives 0, and a note without a carrier shows 'O PROPRIO'.
    return std::string("SELECT ") + consulta.tag +
           " NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA,\n"
           " NOTA_SAIDA.SEQUENCIAL_PEDIDO, NOTA_SAIDA.ESPECIE, NOTA_SAIDA.SERIE,\n"
           " NOTA_SAIDA.DATA_SAIDA, NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.TOTAL_PRODUTOS,\n"
           " NOTA_SAIDA.VALOR_TOTAL, NOTA_SAIDA.OBSERVACOES, NOTA_SAIDA.DESCONTO,\n"
           " NOTA_SAIDA.FRETE, NOTA_SAIDA.DESPESAS_ACESSORIAS, NOTA_SAIDA.OBSERVACOES_CORPO,\n"
           " NOTA_SAIDA.OBSERVACOES_ADICIONAIS, NOTA_SAIDA.QUANTIDADE_VOLUMES,\n"
           " NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.MARCA, NOTA_SAIDA.SITUACAO,\n"
           " NOTA_SAIDA.SEQUENCIAL_ROMANEIO, NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO,\n"
           " NOTA_SAIDA.CODIGO_EMPRESA, NOTA_SAIDA.PLACA_VEICULO,\n"
           " DECODE(NOTA_SAIDA.TIPO_FRETE, 'C','1','2') TIPO_FRETE,\n"
           " " +
           nome +
           " NOME_CLIENTE,\n"
           " CLIENTE.CODIGO_CLIENTE, CLIENTE.NOME_FANTAZIA, CLIENTE.TIPO_PESSOA,\n"
           " CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
           " " +
           endereco + " ENDERECO_CLIENTE,\n " + bairro +
           " BAIRRO_CLIENTE,\n"
           " CASE WHEN NVL(CONFIG_VELTA.CALCULO_FATURAMENTO, '-') = 'METODO_C' THEN\n"
           "   CASE WHEN " +
           ex +
           " THEN NULL ELSE REPLACE(REPLACE(REPLACE(ENTIDADE.CPF_CNPJ, '.', ''), '-', ''), '/', "
           "'') END\n"
           " ELSE CASE WHEN NVL(CLIENTE.UF, '-') = 'EX' THEN NULL ELSE CLIENTE.CGC END END "
           "CGC_CLIENTE,\n"
           " CASE WHEN " +
           semPropriedade + " THEN CASE WHEN " + ex +
           " THEN NULL ELSE ENTIDADE.RG_INSCRICAO END\n"
           "   ELSE " +
           inscricaoPropriedade +
           " END INSCRICAO_ESTADUAL_CLIENTE,\n"
           " CASE WHEN " +
           ex +
           " THEN NULL ELSE ENTIDADE.TELEFONE END FONE_CLIENTE,\n"
           " CASE WHEN " +
           semPropriedade +
           " THEN ENTIDADE.CIDADE ELSE C.DESCRICAO END CIDADE_CLIENTE,\n"
           " CASE WHEN " +
           semPropriedade + " THEN CASE WHEN " + ex +
           " THEN NULL ELSE ENTIDADE.CEP END\n"
           "   ELSE PROPRIEDADE_RURAL.CEP END CEP_CLIENTE,\n"
           " CASE WHEN " +
           semPropriedade + " THEN CASE WHEN " + ex +
           " THEN NULL ELSE ENTIDADE.UF END ELSE C.UF END UF_CLIENTE,\n"
           " TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA,\n"
           " NVL2(NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA, TRANSPORTADORA.RAZAO_SOCIAL, 'O PROPRIO')"
           " RAZAO_SOCIAL_TRANSPORTADORA,\n"
           " TRANSPORTADORA.ENDERECO || ' ' || TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,\n"
           " TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA,\n"
           " TRANSPORTADORA.CGC CGC_TRANSPORTADORA,\n"
           " TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,\n"
           " NOTA_SAIDA.OBSERVACOES_CORPO OBSERVACAO_NOTA,\n"
           " CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA,"
           " NVL(CATEGORIA_PEDIDO.VENDA_ORGAO_PUBLICO, 0) VENDA_ORGAO_PUBLICO,\n"
           " VELTA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) "
           "CODIGO_NATUREZA_OPERACAO,\n"
           " VELTA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA)"
           " DESCRICAO_NATUREZA_OPERACAO,\n"
           " VELTA_FIS.ALIQUOTA_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,\n"
           " VELTA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,\n"
           " VELTA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,\n"
           " DECODE(VELTA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA), 0, "
           "NOTA_SAIDA.VALOR_IPI,\n"
           "   VELTA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA)) VALOR_TOTAL_IPI" +
           extensao + "\nFROM VELTA_MAT.NOTA_SAIDA\n" + empresa +
           " JOIN VELTA_FIN.CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
           " JOIN VELTA_VEN.CATEGORIA_PEDIDO ON CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO ="
           " NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO\n"
           " LEFT JOIN VELTA_VEN.TRANSPORTADORA ON TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA ="
           " NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA\n"
           " LEFT JOIN " +
           tabelaPropriedade +
           " PROPRIEDADE_RURAL ON PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL ="
           " NOTA_SAIDA.ID_PROPRIEDADE_RURAL\n" +
           transportadora +
           " LEFT JOIN VELTA_VEN.ENTIDADE ON ENTIDADE.ID_ENTIDADE = CLIENTE.ID_ENTIDADE\n"
           " LEFT JOIN VELTA_FIN.CEP CEP ON CEP.CEP = PROPRIEDADE_RURAL.CEP\n"
           " LEFT JOIN VELTA_FIN.CIDADE C ON C.ID_CIDADE = CEP.CODIGO_CIDADE\n"
           " LEFT JOIN VELTA.CONFIG_VELTA ON 1 = 1\n"
           "WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE "
           "CHAVE = 0)\n"
           "  AND NOTA_SAIDA.ORIGEM = 'M'\n"
           "ORDER BY NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA";
}

void ImprimeNotasAvulsas(ui::Component* owner, textprint::TextPrinter& rd,
                         const PaginaNotaAvulsa& pagina, const ConsultaNotaAvulsa& consulta,
                         const NumeroNotaAvulsa& regra,
                         const std::function<void(db::Query& nota, double numero)>& nota) {
    // Asked before the printer object or the database is touched, so a refusal leaves the page
    // settings as they were.
    if (regra.dialogo && !ConfirmaImpressoraDaTela(owner))
        return;
    db::Database& base = framework::DataBase();
    const rtl::Variant configuracao = ValorConfiguracao("controla_formulario");
    // Kept apart from `controla` because the Situacao mark needs the setting itself: numeraSempre
    // may number a run whose form is not controlled, and the series still becomes 'U'.
    const bool formularioControlado = configuracao == rtl::Variant(1);
    // numeraSempre wins over the setting. With numeraComZero a setting of 0 numbers the notes and
    // controlaFormulario is not looked at; without it, numbering needs controlaFormulario and a
    // setting of 1.
    const bool controla = regra.numeraSempre ||
                          (regra.numeraComZero ? configuracao == rtl::Variant(0)
                                               : regra.controlaFormulario && formularioControlado);
    if (!pagina.mantemPagina) {
        rd.TamanhoQteLinhas = pagina.linhas;
        rd.TamanhoQteColunas = pagina.colunas;
        rd.FonteTamanhoPadrao = pagina.pitch;
        rd.TamanhoQteLPP = pagina.lpp;
    }
    // This option and the next are only switched on here. A false value leaves whatever the
    // component already had, so it does not turn preview or the print manager off.
    if (pagina.preview)
        rd.OpcoesPreview.Preview = true;
    if (pagina.gerenciador)
        rd.UsaGerenciadorImpr = true;
    // Inside a transaction the host left open the run keeps to a savepoint
    // of it: a failure undoes the run's work only, and nothing is committed.
    std::optional<db::Database::Savepoint> ponto;
    // Asked before TransacaoNota is built, so the answer concerns the host's transaction and not
    // the run's. `ponto` is also declared first and is therefore destroyed after `transacao`.
    if (base.InTransaction())
        ponto.emplace(base);
    TransacaoNota transacao(base);
    NumeracaoDoRun numeracao(base, regra);
    std::vector<Marca> marcas;
    std::string formularios;
    try {
        // Opened inside the try block so that a failure from here to the last note reaches the
        // Discard below.
        rd.Abrir();
        // A cancelled set-up leaves before the query is opened, so no number has been taken and no
        // mark collected.
        if (regra.setup && !rd.Setup()) {
            rd.Discard();
            return;
        }
        // Decided after the set-up, because the set-up can change whether the job goes to preview.
        if (!pagina.imprimeDaVisualizacao)
            rd.OpcoesPreview.BotaoImprimir = rd.OpcoesPreview.Preview
                                                 ? textprint::ButtonState::Inativo
                                                 : textprint::ButtonState::Ativo;
        db::Query notas("Q_Nota");
        // A layout's own text replaces the whole statement, so the column flags of `consulta` then
        // have no effect. It must still return SITUACAO, CODIGO_EMPRESA, NOTA_SAIDA and
        // SEQUENCIAL_NOTA_SAIDA, and UF_CLIENTE when marcaUf is set.
        notas.SQL().SetText(consulta.sql.empty() ? SqlNotaAvulsa(consulta) : consulta.sql);
        if (consulta.parametros)
            consulta.parametros(notas);
        notas.Open();
        notas.First();
        while (!notas.Eof()) {
            const bool impressa = notas.FieldByName("SITUACAO").AsString() == "I";
            const double empresa = notas.FieldByName("CODIGO_EMPRESA").AsFloat();
            // A reprint keeps its stored number and uses none of the sequence. With 501 as the
            // next number, a new note, a printed note 40 and another new note of the same company
            // come out as 501, 40 and 502.
            const double numero = controla && !impressa ? numeracao.Proximo(empresa)
                                                        : notas.FieldByName("NOTA_SAIDA").AsFloat();
            // The layout receives the live query. It must leave it on the same row, since the
            // fields for the mark are read after this call and Next moves on from there.
            nota(notas, numero);
            // Reprints are collected only for the Situacao mark; the other marks would write
            // number and titles again. A new note printed without form control is collected too,
            // with its stored number.
            if (!impressa || regra.marcacao == MarcacaoNota::Situacao)
                marcas.push_back({numero, notas.FieldByName("CODIGO_EMPRESA").Value(),
                                  notas.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value(),
                                  regra.marcaUf
                                      ? rtl::Variant(notas.FieldByName("UF_CLIENTE").AsString())
                                      : rtl::Variant::Null(),
                                  regra.marcaUf});
            // Builds the list handed over with the job, such as "notas 000501, 000502". With
            // seisDigitos the numbers are written without padding, as "notas 501, 502".
            formularios += (formularios.empty() ? "notas " : ", ") +
                           rtl::FormatFloat(regra.seisDigitos ? "0" : "000000", numero);
            notas.Next();
            // The form is changed only when another note follows, so the job does not end with an
            // empty page.
            if (!notas.Eof())
                rd.Novapagina();
        }
        notas.Close();
    } catch (...) {
        // The job is dropped before the error goes on to the caller. The collected marks are lost
        // with the stack, as they have not been written yet.
        rd.Discard();
        throw;
    }
    if (pagina.zeraTag)
        rd.Tag = 0;
    Numeracao entrega(formularios);
    // The callback holds references to locals of this function, so it has to run before the
    // function returns. When there is nothing to mark it is left unset.
    if (!marcas.empty())
        entrega.grava = [&base, &marcas, &regra, formularioControlado] {
            // The kind of mark is tested before the state, so marcaUf has an effect only with the
            // Padrao mark. Marks are written in print order.
            for (const Marca& m : marcas)
                if (regra.marcacao == MarcacaoNota::Situacao)
                    MarcaSituacao(base, m.sequencial, !formularioControlado);
                else if (regra.marcacao == MarcacaoNota::SemSequencia)
                    MarcaSemSequencia(base, m.nota, m.sequencial);
                else if (m.comUf)
                    MarcaNotaAvulsaImpressa(base, m.nota, m.empresa, m.sequencial, m.uf);
                else
                    MarcaNotaAvulsaImpressa(base, m.nota, m.empresa, m.sequencial);
        };
    // Lets the run's work stand inside the host's transaction. Without such a transaction `ponto`
    // is empty and there is nothing to keep.
    entrega.gravado = [&ponto] {
        if (ponto)
            ponto->Keep();
    };
    // An empty selection gets here too, with an empty form list and no marks.
    EntregaNumerada(rd, transacao, entrega);
}

// Copy counts characters from 1, so piece i starts at i * largura + 1. "ABCDEFGH" with width 3 and
// at most 4 pieces gives "ABC", "DEF" and "GH"; with at most 2 pieces the "GH" is dropped.
std::vector<std::string> Trechos(const std::string& texto, int largura, int quantos) {
    std::vector<std::string> t;
    for (int i = 0; i < quantos; ++i) {
        std::string trecho = rtl::Copy(texto, i * largura + 1, largura);
        if (trecho.empty())
            break;
        t.push_back(std::move(trecho));
    }
    return t;
}

// The block does not look at the note's current situation: called for a note already printed, it
// gives it and its titles the new number. The run keeps reprints away from it.
void MarcaNotaAvulsaImpressa(db::Database& base, double nota, const rtl::Variant& empresa,
                             const rtl::Variant& sequencialNota) {
    db::Params p;
    p.CreateParam("nota").SetAsFloat(nota);
    p.CreateParam("empresa").SetValue(empresa);
    p.CreateParam("sequencial_nota_saida").SetValue(sequencialNota);
    base.ExecSQL(kMarcaImpressa, p);
}

// Runs two separate statements, so both need the same open transaction to succeed or fail
// together.
void MarcaNotaAvulsaImpressa(db::Database& base, double nota, const rtl::Variant& empresa,
                             const rtl::Variant& sequencialNota, const rtl::Variant& uf) {
    MarcaNotaAvulsaImpressa(base, nota, empresa, sequencialNota);
    db::Params p;
    p.CreateParam("uf").SetValue(uf);
    p.CreateParam("sequencial_nota_saida").SetValue(sequencialNota);
    base.ExecSQL(kMarcaUf, p);
}

int MaiorEmpresaDaSelecao() {
    db::Query q("Q_Empresa");
    q.SQL().SetText(
        "SELECT max(codigo_empresa) codigo_empresa FROM velta_mat.nota_saida "
        "WHERE sequencial_nota_saida in (select numero from velta.clausula_in where chave = 0)");
    // An aggregate without GROUP BY returns one row even when nothing matches, so the field can be
    // read without testing for the end of the data.
    q.Open();
    return static_cast<int>(q.FieldByName("codigo_empresa").AsFloat());
}

std::string InscricaoCliente(const db::Query& nota, ConsultasDaNota* consultas) {
    // Holds the query when the caller passes no kept ones. It is declared here because `q` refers
    // to it until the result has been read.
    std::optional<db::Query> local;
    db::Query& q = ConsultaComTexto(consultas, local, "Q_Inscricao",
                                    "Select velta.formata_rg_inscricao(:inscricao, :tipo_pessoa, "
                                    ":uf ) INSCRICAO_ESTADUAL_CLIENTE From DUAL");
    // The three values are bound anew at each call, since a kept query may still carry those of
    // the note before.
    q.ParamByName("inscricao")
        .SetAsString(nota.FieldByName("INSCRICAO_ESTADUAL_CLIENTE").AsString());
    q.ParamByName("tipo_pessoa").SetAsString(nota.FieldByName("TIPO_PESSOA").AsString());
    q.ParamByName("uf").SetAsString(nota.FieldByName("UF_CLIENTE").AsString());
    q.Open();
    return q.FieldByName("INSCRICAO_ESTADUAL_CLIENTE").AsString();
}

// For type 'E' the stored CGC is ignored and the zero mask is returned; for other types the type
// is passed on to choose the format.
std::string CnpjCpfCliente(const db::Query& nota) {
    const std::string tipo = nota.FieldByName("TIPO_PESSOA").AsString();
    if (tipo == "E")
        return "00.000.000/0000-00";
    return FormataCnpjCpf(nota.FieldByName("CGC_CLIENTE").AsString(), tipo);
}

// Type 'E' is answered before any query, so no database call is made for it.
std::string InscricaoOuIsento(const db::Query& nota, ConsultasDaNota* consultas) {
    if (nota.FieldByName("TIPO_PESSOA").AsString() == "E")
        return "ISENTO";
    return InscricaoCliente(nota, consultas);
}

}  // namespace velta::printing
