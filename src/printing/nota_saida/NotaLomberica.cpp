/*
 * Prints the notes of the screen's list as one job on a pre-printed form in two column layouts,
 * and hands the job over together with the numbers to be stored. Imprime walks the notes in
 * Q_Imprime_Nota; for each one ImprimeNota draws the number, prints the header and first title,
 * runs through the item rows and closes with the totals. TransporteNota keeps the current row and
 * the carried total, and receives the header and the continuation foot as callbacks. Numbers drawn
 * on the way are only collected in marcas_; they are written by a function passed to
 * EntregaNumerada once the whole job is rendered.
 */
#include "printing/nota_saida/NotaLomberica.h"

#include <map>
#include <vector>

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/RolePassword.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/EntregaNumerada.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"
#include "printing/nota_saida/TransporteNota.h"

namespace velta::printing {

namespace {

// Used both for the page count in ImprimeNota and for the limit given to TransporteNota, so that
// the two agree.
constexpr int kLinhasPagina = 20;

// The notes' header with the client's address and registrations from the
// rural property the note is billed to, when it has one.
const char* const kCabecalho =
    "SELECT /*PRG#4492*/ NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA,\n"
    "       NOTA_SAIDA.SEQUENCIAL_PEDIDO, NOTA_SAIDA.SEQUENCIAL_ROMANEIO, NOTA_SAIDA.SITUACAO,\n"
    "       NOTA_SAIDA.CODIGO_EMPRESA, NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.DATA_SAIDA,\n"
    "       NVL(NOTA_SAIDA.TOTAL_PRODUTOS, 0) TOTAL_PRODUTOS, NVL(NOTA_SAIDA.VALOR_TOTAL, 0) "
    "VALOR_TOTAL,\n"
    "       NOTA_SAIDA.OBSERVACOES, NVL(NOTA_SAIDA.FRETE, 0) FRETE, NOTA_SAIDA.VALOR_ICMS_FRETE,\n"
    "       NVL(NOTA_SAIDA.QUANTIDADE_VOLUMES, 0) QUANTIDADE_VOLUMES, NOTA_SAIDA.ESPECIE_VOLUMES,\n"
    "       DECODE(NOTA_SAIDA.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE,\n"
    "       NVL(NOTA_SAIDA.PESO_BRUTO, 0) PESO_BRUTO, NVL(NOTA_SAIDA.PESO_LIQUIDO, 0) "
    "PESO_LIQUIDO,\n"
    "       CLIENTE.CODIGO_CLIENTE, CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, "
    "CLIENTE.TIPO_PESSOA,\n"
    "       NVL(PR.ENDERECO, CLIENTE.ENDERECO || ' ' || CLIENTE.NUMERO) ENDERECO_CLIENTE,\n"
    "       NVL(PR.BAIRRO, CLIENTE.BAIRRO) BAIRRO_CLIENTE, NVL(PR.CIDADE, CLIENTE.CIDADE) "
    "CIDADE_CLIENTE,\n"
    "       DECODE(CLIENTE.UF, 'EX', NULL, NVL(PR.CNPJ, CLIENTE.CGC)) CGC_CLIENTE,\n"
    "       DECODE(CLIENTE.UF, 'EX', NULL, NVL(PR.INSCRICAO_ESTADUAL, "
    "CLIENTE.INSCRICAO_ESTADUAL))\n"
    "           INSCRICAO_ESTADUAL_CLIENTE,\n"
    "       DECODE(CLIENTE.UF, 'EX', NULL, NVL(PR.TELEFONE, CLIENTE.FONE)) FONE_CLIENTE,\n"
    "       DECODE(CLIENTE.UF, 'EX', NULL, NVL(PR.CEP, CLIENTE.CEP)) CEP_CLIENTE,\n"
    "       DECODE(CLIENTE.UF, 'EX', NULL, NVL(PR.UF, CLIENTE.UF)) UF_CLIENTE, PR.CNPJ CNPJ_PR,\n"
    "       NVL(TRANSPORTADORA.RAZAO_SOCIAL, 'O PROPRIO') RAZAO_SOCIAL_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.ENDERECO ENDERECO_TRANSPORTADORA, TRANSPORTADORA.CIDADE "
    "CIDADE_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.UF UF_TRANSPORTADORA, NVL(TRANSPORTADORA.CGC, TRANSPORTADORA.CNPJ) "
    "CGC_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,\n"
    "       ROMANEIO.PLACA_VEICULO, ROMANEIO.TIPO_TRANSPORTE,\n"
    "       PEDIDO.NUMERO_PEDIDO, PEDIDO.PEDIDO_CLIENTE, PEDIDO.OBSERVACAO_NOTA,\n"
    "       REPRESENTANTE.FANTASIA REPRESENTANTE_FANTASIA,\n"
    "       VELTA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) "
    "CODIGO_NATUREZA_OPERACAO,\n"
    "       VELTA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) "
    "DESCRICAO_NATUREZA_OPERACAO,\n"
    "       VELTA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,\n"
    "       VELTA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,\n"
    "       0 BASE_ICMS_SUBSTITUICAO, 0 IMPOSTO_ICMS_SUBSTITUICAO\n"
    "  FROM VELTA_MAT.NOTA_SAIDA NOTA_SAIDA\n"
    "  LEFT JOIN VELTA_VEN.PEDIDO PEDIDO ON PEDIDO.SEQUENCIAL_PEDIDO = "
    "NOTA_SAIDA.SEQUENCIAL_PEDIDO\n"
    "  LEFT JOIN VELTA_FIN.REPRESENTANTE REPRESENTANTE\n"
    "    ON REPRESENTANTE.SEQUENCIAL_REPRESENTANTE = PEDIDO.SEQUENCIAL_REPRESENTANTE\n"
    "  LEFT JOIN VELTA_VEN.TRANSPORTADORA TRANSPORTADORA\n"
    "    ON TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA\n"
    "  LEFT JOIN VELTA_VEN.ROMANEIO ROMANEIO ON ROMANEIO.SEQUENCIAL_ROMANEIO = "
    "NOTA_SAIDA.SEQUENCIAL_ROMANEIO\n"
    "  JOIN VELTA_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
    "  LEFT JOIN VELTA_COOP.PROPRIEDADE_RURAL PR\n"
    "    ON PR.ID_PROPRIEDADE_RURAL = NOTA_SAIDA.ID_PROPRIEDADE_RURAL\n"
    " WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA > 0\n";

// The asterisk entries are row, column and text, in rows 41 to 50, the ones FimDaNota fills with
// totals, carrier and volumes. A box moved there has to be moved here as well.
LimitesTransporte Limites() {
    LimitesTransporte l;
    l.linhaAntesItens = 18;
    l.limite = kLinhasPagina;
    l.colunaATransportar = 32;
    l.colunaDeTransporte = 32;
    l.aTransportar = "A TRANSPORTAR....    ";
    l.deTransporte = "DE TRANSPORTE .....  ";
    l.mascaraDeTransporte = "###,###,##0.00";
    const std::string a = "******";
    for (int coluna : {24, 52, 72, 94, 115})
        l.asteriscos.push_back({41, coluna, a});
    // Column 72 is left out in this row, where FimDaNota prints nothing either.
    for (int coluna : {24, 52, 94, 115})
        l.asteriscos.push_back({43, coluna, a});
    l.asteriscos.insert(l.asteriscos.end(), {{46, 24, "****************"},
                                             {46, 95, "*******"},
                                             {46, 114, "********"},
                                             {48, 24, "****************"},
                                             {48, 81, "*******"},
                                             {48, 114, "*********"},
                                             {50, 30, "***"},
                                             {50, 46, "*****"},
                                             {50, 102, "*******"},
                                             {50, 119, "*******"}});
    return l;
}

// The note's number drawn for the mark stored before the job is released.
struct Marca {
    // The values are held here and not read again from the query, because Imprime closes
    // Q_Imprime_Nota before the marks are written. Variants keep a Null order as Null.
    double numero = 0;
    rtl::Variant empresa, pedido, nota;
};

// One object serves one job. Its callbacks and the storing function capture `this`, so it has to
// live until EntregaNumerada has returned.
class NotaLomberica {
public:
    NotaLomberica(TF_Nota_Faturada& tela, const LayoutLomberica& layout)
        : f_(tela),
          l_(layout),
          rd_(tela.RDprint1),
          nota_(tela.Q_Imprime_Nota),
          item_(tela.Q_Item_Nota_Lomberica),
          base_(framework::DataBase()),
          t_(
              rd_, Limites(), [this] { Cabecalho(); }, [this] { RodapeContinua(); }) {}

    // An empty list ends here before any print job is opened. The printer is opened before the
    // transaction starts, so no number is drawn and no table lock held until the job is open.
    void Imprime() {
        if (!SelecionaNotasDaLista(f_, kCabecalho, "NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA",
                                   "NOTA_SAIDA.NOTA_SAIDA"))
            return;
        // 68 lines at 8 per inch make a form 8.5 inches high; the size, the pitch and the line
        // spacing are all set before Abrir.
        rd_.TamanhoQteLinhas = 68;
        // The 8-inch line at 17 cpi: every position of the form fits.
        rd_.TamanhoQteColunas = 137;
        rd_.FonteTamanhoPadrao = textprint::Pitch::S17cpp;
        rd_.TamanhoQteLPP = textprint::LinesPerInch::Oito;
        if (l_.novo)
            rd_.UsaGerenciadorImpr = true;
        rd_.Abrir();
        // One job, one transaction: the numbers are drawn under the lock and
        // stored with the marks before the job is released; a failure
        // before that prints nothing.
        TransacaoNota transacao(base_);
        try {
            // The page is advanced before every note but the first, so the job neither starts nor
            // ends with an empty page.
            for (bool primeira = true; !nota_.Eof(); nota_.Next(), primeira = false) {
                if (!primeira)
                    rd_.Novapagina();
                ImprimeNota();
            }
            nota_.Close();
        } catch (...) {
            // The rollback comes first and gives up the numbering lock, then the half-built job is
            // dropped. The rethrow passes the same exception on, a silent abort included.
            transacao.Desfaz();
            rd_.Discard();
            throw;
        }
        // Lists only newly drawn numbers: 1000101 and 1000102 give "notas 000101, 000102".
        // Reprints leave no mark and so do not appear.
        Numeracao numeracao;
        for (const Marca& m : marcas_)
            numeracao.formularios +=
                (numeracao.formularios.empty() ? "notas " : ", ") + NumeroCurto(m.numero);
        // Without marks (only reprints, or form control) no storing function is set.
        if (!marcas_.empty())
            numeracao.grava = [this] {
                // A COMMIT inside the statement would end the transaction at the first mark: the
                // lock would be gone, and a failure at a later mark could no longer undo the
                // earlier ones.
                const std::string marca =
                    SubstituiTexto(f_.Q_Atualiza_Nota.SQL().Text(), "COMMIT;", "");
                for (const Marca& m : marcas_) {
                    db::Params p;
                    p.CreateParam("nota").SetAsFloat(m.numero);
                    p.CreateParam("empresa").SetValue(m.empresa);
                    p.CreateParam("sequencial_pedido").SetValue(m.pedido);
                    p.CreateParam("sequencial_nota_saida").SetValue(m.nota);
                    framework::Execute(marca, p);
                }
            };
        // The transaction goes in still open; if it comes back without Confirma, its destructor
        // undoes the job's numbers.
        EntregaNumerada(rd_, transacao, numeracao);
    }

private:
    // Texto and Numero read the current row of nota_, so they work only while Imprime stands on a
    // note.
    std::string Texto(const char* campo) const { return nota_.FieldByName(campo).AsString(); }
    double Numero(const char* campo) const { return nota_.FieldByName(campo).AsFloat(); }
    // Inside the class this hides the shared Valor overloads for Currency and Field, so a call
    // here needs a double and a width.
    std::string Valor(double v, int largura) const {
        return AlinhaDireita(rtl::FormatFloat("###,###,##0.00", v), largura);
    }

    // The number under the lock (the job's earlier notes of the company
    // counted), a number ending in six zeros skipped; a reprint keeps its
    // number; under form control the screen's number, nothing stored.
    void Numera() {
        if (f_.controla_formulario != 0)
            return;
        // A note already marked "I" leaves before the lock is taken and adds no mark.
        if (Texto("SITUACAO") == "I") {
            f_.numero_nota_inicial = Numero("NOTA_SAIDA");
            return;
        }
        const double empresa = Numero("CODIGO_EMPRESA");
        double numero = ProximoNumeroFormulario(base_, empresa);
        // The marks are written only at the end, so the table does not yet know this job's
        // numbers. With 120 stored, the first note gets 121; the second reads 121 again, and the
        // remembered 121 raises it to 122.
        if (const auto anterior = ultimos_.find(empresa); anterior != ultimos_.end())
            numero = std::max(numero, anterior->second + 1);
        // Skipped before it is remembered, so the next note counts on from the number really used:
        // 2000000 becomes 2000001, and the following note gets 2000002.
        numero = SaltaSeisZeros(numero);
        ultimos_[empresa] = numero;
        // Header, title line and foot all print this screen field, which is why Numera has to run
        // before any of them.
        f_.numero_nota_inicial = numero;
        marcas_.push_back({numero, nota_.FieldByName("CODIGO_EMPRESA").Value(),
                           nota_.FieldByName("SEQUENCIAL_PEDIDO").Value(),
                           nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value()});
    }

    void ImprimeNota() {
        Numera();
        // Closed before the key changes, so that Open runs the query again for this note.
        item_.Close();
        item_.ParamByName("SEQ_NOTA").SetValue(nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
        item_.Open();
        const int linhas = item_.RecordCount();
        // Rounds up: 20 rows give 1 page, 21 give 2, and no rows give 0.
        const int paginas = (linhas + kLinhasPagina - 1) / kLinhasPagina;
        db::Params c;
        c.CreateParam("codigo_cliente").SetValue(nota_.FieldByName("CODIGO_CLIENTE").Value());
        const auto tipo = framework::FirstRow(
            "select tipo_pessoa from velta_fin.cliente where codigo_cliente = :codigo_cliente", c);
        // Has to be set before Cabecalho, whose document mask depends on it. A client without a
        // row gives an empty type, which falls to the CPF mask unless the property rule in
        // Documento applies.
        tipoPessoa_ = tipo ? tipo->values[0].AsString() : std::string();
        // The first page's header is printed directly; on later pages it comes through the
        // callback of t_. The title line is not part of that callback and so stays on the first
        // page.
        Cabecalho();
        PrimeiraFatura();
        // One t_ serves all notes of the job, so it is started anew for each before its row and
        // counters are used.
        t_.IniciaNota(paginas, paginas);
        for (item_.First(); !item_.Eof(); item_.Next()) {
            t_.ImprimeDeTransporte(false);
            ++t_.linhasPagina;
            // A row is one of three kinds: a product, a line with only a name and a value, or an
            // observation text. Just the first kind is added to the total carried between pages.
            if (item_.FieldByName("ID_ITEM_SAIDA_PRODUTO").AsFloat() != 0) {
                Produto();
                t_.Soma(rtl::CurrencyOf(item_.FieldByName("VALOR_TOTAL_PRODUTO").Value()));
            } else if (item_.FieldByName("OBSERVACAO").IsNull()) {
                rd_.Imp(t_.linha, 33,
                        rtl::Copy(item_.FieldByName("NOME_PRODUTO").AsString(), 1, 35));
                rd_.ImpCampo(t_.linha, 101,
                             Valor(item_.FieldByName("VALOR_TOTAL_PRODUTO").AsFloat(), 11));
                ++t_.linhasPagina;
            } else {
                // An observation counts as two lines of the page, one at the top of the loop and
                // one here.
                rd_.Imp(t_.linha, 24, TextoEmUmaLinha(item_.FieldByName("OBSERVACAO").AsString()));
                ++t_.linhasPagina;
                ++t_.linha;
            }
            t_.QuebraPaginaNota(t_.paginas > 1);
        }
        FimDaNota();
    }

    // The client's document on every page: the CNPJ mask for a company
    // (or, on the newer form, a property with its own CNPJ), else the CPF
    // mask.
    std::string Documento() const {
        // The query puts the property's CNPJ ahead of the client's own document in CGC_CLIENTE, so
        // the newer form picks the mask for the number that is really printed.
        const bool juridica = tipoPessoa_ == "J" || (l_.novo && !Texto("CNPJ_PR").empty());
        return FormataCnpjCpf(Texto("CGC_CLIENTE"), juridica ? "J" : "F");
    }

    std::string DataSaida() const {
        const db::Field& f = nota_.FieldByName("DATA_SAIDA");
        if (f.IsNull())
            return {};
        const double d = f.AsDateTime();
        // A date-time is a count of days with the time as its fraction, so a whole value has no
        // time: 45000.5 prints with 12:00:00, 45000 as the date alone.
        return rtl::FormatDateTime(
            d == static_cast<long long>(d) ? "dd/mm/yyyy" : "dd/mm/yyyy hh:nn:ss", d);
    }

    // Also runs as a page callback, so it may use only what stays fixed during a note: the
    // screen's number, tipoPessoa_ and the row of nota_.
    void Cabecalho() {
        rd_.Imp(3, 130, NumeroCurto(f_.numero_nota_inicial));
        rd_.Imp(3, 104, "X");
        rd_.Imp(8, 24, rtl::Copy(Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 25));
        rd_.Imp(8, 50, Texto("CODIGO_NATUREZA_OPERACAO"));
        rd_.Imp(11, 24, Texto("CODIGO_CLIENTE") + "- " + Texto("RAZAO_SOCIAL_CLIENTE"));
        rd_.Imp(11, 101, Documento());
        rd_.Imp(11, 126, Data(nota_, "DATA_EMISSAO"));
        rd_.Imp(13, 24, Texto("ENDERECO_CLIENTE"));
        rd_.Imp(13, 81, Texto("BAIRRO_CLIENTE"));
        rd_.Imp(13, 109, Texto("CEP_CLIENTE"));
        const std::string saida = DataSaida();
        // The first ten characters are the date; the rest, printed at row 15, is the time with its
        // leading blank, or nothing when the departure has none.
        rd_.Imp(13, 126, rtl::Copy(saida, 1, 10));
        rd_.Imp(15, 24, Texto("CIDADE_CLIENTE"));
        rd_.Imp(15, 75, Texto("FONE_CLIENTE"));
        rd_.Imp(15, 92, Texto("UF_CLIENTE"));
        rd_.Imp(15, 102, Texto("INSCRICAO_ESTADUAL_CLIENTE"));
        rd_.Imp(15, 126, rtl::Copy(saida, 11, 20));
    }

    // The note's first title on the first page.
    void PrimeiraFatura() {
        db::Params p;
        p.CreateParam("sequencial_pedido").SetValue(nota_.FieldByName("SEQUENCIAL_PEDIDO").Value());
        // ORDER BY 3 sorts by the due date chosen in the DECODE, so the first row is the title due
        // earliest. The values below are read by position, so a change to the select list has to
        // be followed there. The configuration is joined on 1 = 1 as a left join, so a missing
        // configuration row does not lose the title.
        const auto t = framework::FirstRow(
            framework::SqlLines(
                {"SELECT /*PRG#4492*/ T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO,",
                 "       DECODE(C.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL,",
                 "              T.DATA_VENCIMENTO) DATA_VENCIMENTO, T.VALOR, "
                 "R.SEQUENCIAL_NOTA_SAIDA",
                 "  FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R",
                 "  JOIN VELTA_FIN.TITULO_RECEBER T",
                 "    ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER",
                 "  LEFT JOIN VELTA.CONFIG_VELTA C ON 1 = 1",
                 " WHERE R.SEQUENCIAL_PEDIDO = :sequencial_pedido", " ORDER BY 3"}),
            p);
        if (!t)
            return;
        const std::string numeroTitulo = t->values[1].AsString();
        // Only the part after the first dash is kept and the number just drawn is put before it:
        // "118-02" on note 121 prints as "121-02". The stored title cannot carry the new number
        // yet, as the marks are written later.
        const std::size_t traco = numeroTitulo.find('-');
        const std::string parte =
            traco == std::string::npos ? numeroTitulo : numeroTitulo.substr(traco + 1);
        const rtl::Variant& vencimento = t->values[2];
        rd_.ImpCampo(
            16, 45,
            "Titulo : " + rtl::FormatFloat("0", f_.numero_nota_inicial) + "-" + parte +
                "  VENC : " +
                (vencimento.IsNull() ? std::string()
                                     : rtl::FormatDateTime("dd/mm/yyyy", vencimento.AsFloat())) +
                " Valor : " + rtl::FloatToStr(t->values[3].AsFloat()));
    }

    static std::string Aliquota(const db::Field& f, int largura, bool curta) {
        // A stored zero prints as "0%", whereas the masks for Null hold optional digits only.
        const std::string mascara = f.IsNull() ? (curta ? "##%" : "###%") : "0%";
        return AlinhaDireita(rtl::FormatFloat(mascara, f.AsFloat()), largura);
    }

    // Prints on the current row without moving it; the row and the page count belong to t_.
    void Produto() {
        const int r = t_.linha;
        rd_.Imp(r, 20, item_.FieldByName("CODIGO_GRUPO").AsString());
        rd_.ImpCampo(
            r, 24,
            AlinhaDireita(rtl::FormatFloat("######", item_.FieldByName("CODIGO_PRODUTO").AsFloat()),
                          7));
        // Cut to 25 characters, the name ends in column 57, ahead of the quantity at 60.
        rd_.Imp(r, 33, rtl::Copy(item_.FieldByName("NOME_PRODUTO").AsString(), 1, 25));
        rd_.ImpCampo(
            r, 60,
            AlinhaDireita(rtl::FormatFloat("###", item_.FieldByName("QUANTIDADE").AsFloat()), 3));
        rd_.Imp(r, 65, "PC");
        // The newer form also has IPI columns on the right, so these five columns start further
        // left there.
        const int cst = l_.novo ? 80 : 89;
        const int unidade = l_.novo ? 88 : 93;
        const int peso = l_.novo ? 89 : 95;
        const int unitario = l_.novo ? 96 : 107;
        const int total = l_.novo ? 111 : 122;
        rd_.Imp(r, cst, item_.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        rd_.Imp(r, unidade, item_.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString());
        rd_.ImpCampo(
            r, peso,
            AlinhaDireita(rtl::FormatFloat("##0.000#", item_.FieldByName("PESO_LIQUIDO").AsFloat()),
                          10));
        rd_.ImpCampo(r, unitario, Valor(item_.FieldByName("VALOR_UNITARIO").AsFloat(), 10));
        rd_.ImpCampo(r, total, Valor(item_.FieldByName("VALOR_TOTAL_PRODUTO").AsFloat(), 11));
        if (!l_.novo) {
            // Five characters from 133 end in column 137, the last one of the line. The older form
            // has no IPI columns and stops here.
            rd_.ImpCampo(r, 133, Aliquota(item_.FieldByName("ALIQUOTA_ICMS"), 5, false));
            return;
        }
        rd_.ImpCampo(r, 123, Aliquota(item_.FieldByName("ALIQUOTA_ICMS"), 3, true));
        rd_.ImpCampo(r, 127, Aliquota(item_.FieldByName("ALIQUOTA_IPI"), 3, true));
        // Nine characters from 129 end exactly in column 137; a wider field would leave the line.
        rd_.ImpCampo(
            r, 129,
            AlinhaDireita(rtl::FormatFloat("###,##0.00", item_.FieldByName("VALOR_IPI").AsFloat()),
                          9));
    }

    // What every foot carries below the boxes.
    void RodapeComum() {
        rd_.Imp(50, 64, "DIVERSAS");
        rd_.Imp(50, 83, Texto("NUMERO_PEDIDO"));
        const std::string pedidoCliente = Texto("PEDIDO_CLIENTE");
        // The order texts "S/N" and "-" suppress the reference line.
        if (pedidoCliente != "S/N" && pedidoCliente != "-")
            rd_.Imp(51, 55, "Ref. Pedido Nº " + pedidoCliente);
        std::string posto = ValorConfiguracaoVelta("LOMBERICA_POSTO_FISCAL");
        // An empty setting is printed as six zeros, so the label never stands without a code.
        if (posto.empty())
            posto = "000000";
        rd_.Imp(53, 78, "CODIGO DO POSTO FISCAL: " + posto);
        rd_.Imp(59, 78, Texto("REPRESENTANTE_FANTASIA"));
        rd_.Imp(64, 124, NumeroCurto(f_.numero_nota_inicial));
    }

    // The foot of a page on which the note does not end: the common part alone, since FimDaNota
    // prints the amounts once, at the end.
    void RodapeContinua() { RodapeComum(); }

    void FimDaNota() {
        // The order's observation follows the item rows at the running row of t_; everything after
        // it goes to fixed rows of the form.
        if (!nota_.FieldByName("OBSERVACAO_NOTA").IsNull()) {
            ++t_.linha;
            rd_.Imp(t_.linha, 24, TextoEmUmaLinha(Texto("OBSERVACAO_NOTA")));
            ++t_.linha;
        }
        if (!nota_.FieldByName("OBSERVACOES").IsNull())
            rd_.Imp(39, 45, Texto("OBSERVACOES"));
        rd_.ImpCampo(41, 24, Valor(Numero("BASE_ICMS"), 15));
        rd_.ImpCampo(41, 41, Valor(Numero("IMPOSTO_ICMS"), 15));
        // The header query selects both substitution amounts as the constant 0, so these two boxes
        // show a zero amount.
        rd_.ImpCampo(41, 72, Valor(Numero("BASE_ICMS_SUBSTITUICAO"), 15));
        rd_.ImpCampo(41, 94, Valor(Numero("IMPOSTO_ICMS_SUBSTITUICAO"), 15));
        // The products total here and the note total at row 43 both take 21 characters from column
        // 105, so their last digits line up in column 125.
        rd_.ImpCampo(41, 105, Valor(Numero("TOTAL_PRODUTOS"), 21));
        rd_.ImpCampo(43, 24, Valor(Numero("FRETE"), 15));
        rd_.Imp(43, 52, "0,00");
        rd_.Imp(43, 94, "0,00");
        rd_.ImpCampo(43, 105, Valor(Numero("VALOR_TOTAL"), 21));
        // For transport type "PR" the words "CARGA PROPRIA" are printed and the freight type box
        // stays empty.
        const bool propria = Texto("TIPO_TRANSPORTE") == "PR";
        if (propria)
            rd_.Imp(44, 65, "CARGA PROPRIA");
        rd_.Imp(46, 24, Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
        if (!propria)
            rd_.Imp(46, 91, Texto("TIPO_FRETE"));
        rd_.Imp(46, 95, Texto("PLACA_VEICULO"));
        rd_.Imp(46, 109, Texto("UF_TRANSPORTADORA"));
        rd_.Imp(46, 114, Texto("CGC_TRANSPORTADORA"));
        rd_.Imp(48, 24, Texto("ENDERECO_TRANSPORTADORA"));
        rd_.Imp(48, 81, Texto("CIDADE_TRANSPORTADORA"));
        rd_.Imp(48, 114, Texto("INSCRICAO_ESTADUAL_TRANSP"));
        rd_.Imp(50, 30, Texto("QUANTIDADE_VOLUMES"));
        rd_.Imp(50, 46, Texto("ESPECIE_VOLUMES"));
        rd_.ImpCampo(50, 102,
                     AlinhaDireita(rtl::FormatFloat("#,##0.000", Numero("PESO_BRUTO")), 9));
        rd_.ImpCampo(50, 119,
                     AlinhaDireita(rtl::FormatFloat("#,##0.000", Numero("PESO_LIQUIDO")), 9));
        const db::Field& icmsFrete = nota_.FieldByName("VALOR_ICMS_FRETE");
        // Null and zero both leave the notice out. Its sentence runs over two rows, 58 and 59, so
        // they have to be moved together.
        if (!icmsFrete.IsNull() && icmsFrete.AsFloat() != 0) {
            rd_.ImpCampo(58, 24,
                         "ICMS do Frete R$ " +
                             rtl::FormatFloat("###,###,##0.00", icmsFrete.AsFloat()) +
                             " , a ser recolhido em conta");
            rd_.Imp(59, 24, " grafica.");
        }
        RodapeComum();
    }

    TF_Nota_Faturada& f_;
    const LayoutLomberica& l_;
    textprint::TextPrinter& rd_;
    db::Query& nota_;
    db::Query& item_;
    db::Database& base_;
    // Members are built in the order declared here, so t_ has to stay below rd_, which its
    // constructor receives.
    TransporteNota t_;
    // Set once per note by ImprimeNota and read by Documento on each of its pages.
    std::string tipoPessoa_;
    // Last number given in this job, by company code; it makes up for marks not yet stored.
    std::map<double, double> ultimos_;
    std::vector<Marca> marcas_;
};

}  // namespace

void ImprimeNotasLomberica(TF_Nota_Faturada& tela, const LayoutLomberica& layout) {
    // The temporary lives until the end of this statement, so the `this` held by the callbacks
    // stays valid through the whole of Imprime.
    NotaLomberica(tela, layout).Imprime();
}

}  // namespace velta::printing
