// The laser path of the slip print dialog: each title of the chosen invoices
// numbered and printed by the slip component, or handed to the CobreBemX
// component for accounts that use it.

#include "billing/invoiced_notes/U_Nota_Faturada_Detalhe_Impressao.h"
#include "boleto/CobreBemX.h"
#include "boleto/PreencheTituloBoleto.h"
#include "framework/global/CommercialChecks.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/FilesShell.h"
#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "framework/global/Text.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

std::string Texto(db::Query& q, const char* campo) {
    return q.FieldByName(campo).AsString();
}
// Null reads as 0, so a flag compared with 1 counts as off when the column is empty.
double Num(db::Query& q, const char* campo) {
    return q.FieldByName(campo).IsNull() ? 0 : q.FieldByName(campo).AsFloat();
}
// Replaces each occurrence and respects case, so a placeholder typed with capitals in the bank's
// text is left alone.
std::string Substitui(const std::string& texto, const std::string& de, const std::string& para) {
    return rtl::StringReplace(texto, de, para, rtl::rfReplaceAll);
}
// A nosso número the component can print: digits only, not all zeros.
bool NossoNumeroValido(const std::string& nn) {
    // Equal sizes mean that no character was dropped: "12-3" shrinks to "123" and fails. "0012"
    // passes, while "000" fails for having no digit other than zero.
    const std::string digitos = SomenteNumeros(nn);
    return !nn.empty() && digitos.size() == nn.size() &&
           digitos.find_first_not_of('0') != std::string::npos;
}

}  // namespace

// Opens the bank account data for the title under the cursor of q, with its default and its
// corresponding account as parameters. It must run again whenever the cursor moves to another
// title, since the parameters are read only here.
void TF_Nota_Faturada_Detalhe_Impressao::AbreAgencia(db::Query& q) {
    Q_AgenciaBoleto.Close();
    Q_AgenciaBoleto.ParamByName("CONTA_DEFAULT")
        .SetValue(q.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").Value());
    Q_AgenciaBoleto.ParamByName("CONTA_CORRESPONDENTE")
        .SetValue(q.FieldByName("SEQ_CONTA_CORRESPONDENTE").Value());
    Q_AgenciaBoleto.Open();
}

// Checks the choice, stages the invoices, opens the laser query and then numbers and prints its
// titles one by one. Unlike the form print, it needs a bank in the edit and never derives one from
// the invoices. The loop leaves its results in members and open queries (NumeroBoletoTitulo,
// sequencial_conta, Q_DadosCedente, Q_Parametros), which the two print methods read, so its steps
// have to stay ahead of the calls.
void TF_Nota_Faturada_Detalhe_Impressao::B_ImpressaoLaserClick(Component* Sender) {
    (void)Sender;
    if (CurrencyEdit1.Value() == 0) {
        ShowMessage("Não é possível imprimir os boletos para o banco 000!!!");
        rtl::Abort();
    }
    if (DBGrid1.SelectedRows().empty()) {
        MessageBox("Selecione alguma Nota para poder imprimir o boleto!!!", ".:: Advertência ::.",
                   MB_ICONWARNING);
        rtl::Abort();
    }
    (void)ColocaNotasSelecionadas();

    db::Query& q = Q_Impressao_Boleto_Laser;
    q.Close();
    // The appended text brings its own WHERE and the alias t, so the kept SQL must end where a
    // WHERE may follow. Key 0 was filled just above by ColocaNotasSelecionadas.
    q.SQL().SetText(sql_boleto_laser +
                    " WHERE t.sequencial_nota_saida in ( SELECT NUMERO FROM VELTA.CLAUSULA_IN "
                    "WHERE CHAVE = 0) \n ORDER BY t.nota_saida ");
    q.ParamByName("BANCO").SetAsFloat(CurrencyEdit1.Value());
    q.ParamByName("DATA_BASE")
        .SetAsDateTime(AdrockDateTimeEdit1.Enabled() ? AdrockDateTimeEdit1.Date() : rtl::Date());
    q.ParamByName("OPCAO_VALOR").SetAsFloat(0);
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg("Não há boletos a serem impressos para este banco!", MsgDlgType::mtError, mbOK);
        rtl::Abort();
    }
    if (q.FieldByName("CONTA_CORRENTE_DEFAULT").IsNull()) {
        MessageDlg(
            "Não existe Conta Corrente cadastrada no título e nenhuma conta default neste "
            "banco!",
            MsgDlgType::mtError, mbOK);
        rtl::Abort();
    }
    // Opened before the loop because ImprimeBoletoCobreBemX takes the image folder from this query
    // without opening it.
    Q_ParametrosFinanceiro.Close();
    Q_ParametrosFinanceiro.ParamByName("CODIGO_EMPRESA")
        .SetValue(q.FieldByName("CODIGO_EMPRESA").Value());
    Q_ParametrosFinanceiro.Open();
    // A refusal here ends the click quietly, before any number is generated and without reopening
    // Q_Nota.
    if (!ValidaImpressaoBoletosNota(Num(q, "SEQUENCIAL_NOTA_SAIDA")))
        return;

    for (q.First(); !q.Eof(); q.Next()) {
        // These members carry the current title's data beyond this method; they are overwritten on
        // each turn of the loop.
        Seq_Titulo = Num(q, "SEQUENCIAL_TITULO_RECEBER");
        Codigo_Banco = Num(q, "CODIGO_BANCO");
        Banco_Correspondente = q.FieldByName("BANCO_CORRESPONDENTE").Value();
        conta_correspondente = q.FieldByName("SEQ_CONTA_CORRESPONDENTE").Value();
        AbreAgencia(q);
        Q_Parametros.Close();
        Q_Parametros.ParamByName("codigo_empresa")
            .SetValue(q.FieldByName("CODIGO_EMPRESA").Value());
        Q_Parametros.Open();
        // The beneficiary's data; billing convention METODO_E prints the
        // local companies 1 and 2 as companies 3 and 4.
        double local = Num(q, "EMPRESA_LOCAL");
        if (Metodo_Faturamento == "METODO_E" && (local == 1 || local == 2))
            local += 2;
        Q_DadosCedente.Close();
        Q_DadosCedente.ParamByName("EMPRESA").SetAsFloat(local);
        Q_DadosCedente.Open();

        // The number is generated before the paths split, since both copy it from
        // NumeroBoletoTitulo. A failure further down therefore comes after the title was numbered.
        NumeroBoletoTitulo = GeraNossoNumero();

        // With a corresponding bank, the range check uses that bank and its account instead of the
        // title's own. A title of bank 1 with correspondent 237 checks 237 and the account in
        // SEQ_CONTA_CORRESPONDENTE; without a correspondent it checks 1 and the default account.
        // sequencial_conta later selects the bank observation as well.
        const bool correspondente = !Banco_Correspondente.IsNull();
        banco_NN = correspondente ? Banco_Correspondente.AsFloat() : Codigo_Banco;
        sequencial_conta =
            correspondente ? conta_correspondente.AsFloat() : Num(q, "SEQ_CONTA_CORRENTE_DEFAULT");
        // The warning of a used-up range does not stop the print.
        (void)AcabouFaixaNN(banco_NN, sequencial_conta);

        if (Num(q, "UTILIZA_COBREBEMX") == 1) {
            // Only the CobreBemX path drops the first character for bank 104, so "90012" goes on
            // as "0012". The empty test guards the erase, and the shortened number is the one
            // validated later.
            if (Codigo_Banco == 104 && !NumeroBoletoTitulo.empty())
                NumeroBoletoTitulo.erase(0, 1);
            ImprimeBoletoCobreBemX(q);
        } else {
            // qzBoleto is a single component reused for each title, so it has to be filled and
            // printed before the cursor moves on.
            PreencheBoleto(q);
            qzBoleto.Imprimir();
        }
    }
    Q_Nota.Close();
    Q_Nota.Open();
}

// The parameter banco hides the member of the same name, so the bank used is the one the caller
// passes, not the one chosen for the form print.
std::string TF_Nota_Faturada_Detalhe_Impressao::ObservacaoBanco(const rtl::Variant& banco,
                                                                const rtl::Variant& conta) {
    Q_Observacao_Banco.Close();
    Q_Observacao_Banco.ParamByName("BANCO").SetValue(banco);
    Q_Observacao_Banco.ParamByName("CONTA").SetValue(conta);
    Q_Observacao_Banco.Open();
    // The text is copied into a string before the query is closed, because the field can't be read
    // afterwards.
    const std::string texto = Q_Observacao_Banco.IsEmpty()
                                  ? std::string()
                                  : Q_Observacao_Banco.FieldByName("OBSERVACAO_BOLETO").AsString();
    Q_Observacao_Banco.Close();
    return texto;
}

std::string TF_Nota_Faturada_Detalhe_Impressao::SubstituiMarcadores(const std::string& texto,
                                                                    db::Query& q) {
    std::string r = texto;
    // Reset on each call, so the flag tells only whether the latest text held "<valor
    // abatimento>".
    ObservacaoValorAbatimento = 0;
    const rtl::Variant titulo = q.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value();
    // A lookup that fails leaves the text as it was.
    auto consulta = [&](const char* sql, const char* campo, std::string& valor) {
        try {
            db::Params p;
            p.CreateParam("TITULO").SetValue(titulo);
            const auto linha = framework::FirstRow(sql, p);
            valor = linha ? rtl::VarToStr(linha->Field(campo)) : std::string();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    std::string valor;
    // The search comes first so that the database is asked only when the placeholder is present.
    // Only the first row is used: a title linked to several invoices prints the one with the
    // lowest SEQUENCIAL_NOTA_SAIDA.
    if (r.find("<numero nota>") != std::string::npos &&
        consulta("SELECT /*PRG# 4493*/ NS.NOTA_SAIDA FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER "
                 "RT JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = "
                 "RT.SEQUENCIAL_NOTA_SAIDA WHERE RT.SEQUENCIAL_TITULO_RECEBER = :TITULO "
                 "ORDER BY RT.SEQUENCIAL_NOTA_SAIDA",
                 "NOTA_SAIDA", valor))
        r = Substitui(r, "<numero nota>", valor);
    // Same pattern for the order number, taking the linked order with the lowest
    // SEQUENCIAL_PEDIDO.
    if (r.find("<numero pedido>") != std::string::npos &&
        consulta(
            "SELECT /*PRG# 4493*/ P.NUMERO_PEDIDO FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER "
            "RT JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = RT.SEQUENCIAL_PEDIDO "
            "WHERE RT.SEQUENCIAL_TITULO_RECEBER = :TITULO ORDER BY RT.SEQUENCIAL_PEDIDO",
            "NUMERO_PEDIDO", valor))
        r = Substitui(r, "<numero pedido>", valor);
    r = Substitui(r, "<codigo cliente>", Texto(q, "CODIGO_CLIENTE"));
    r = Substitui(r, "<codigo agente>", Texto(q, "CODIGO_REPRESENTANTE"));
    if (r.find("<valor abatimento>") != std::string::npos) {
        const rtl::Currency abatimento =
            rtl::CurrencyOf(q.FieldByName("DESCONTO_ABATIMENTO").Value());
        // A positive value becomes a whole sentence with the amount; zero removes the placeholder.
        // The flag below is set in both cases, since it records the placeholder and not the
        // amount.
        r = Substitui(r, "<valor abatimento>",
                      abatimento > rtl::Currency()
                          ? " Conceder Abatimento de R$" +
                                rtl::FormatFloat(",0.00", abatimento.ToDouble()) +
                                " sobre o Valor do Título"
                          : std::string());
        ObservacaoValorAbatimento = 1;
    }
    // This placeholder is spelled with an underscore, the others with a space. A null VALOR_MULTA
    // prints as 0.
    r = Substitui(r, "<valor_multa>", rtl::FloatToStr(Num(q, "VALOR_MULTA")));
    return r;
}

// Fills qzBoleto for the current row of q and leaves the printing to the caller. It expects the
// loop to have set NumeroBoletoTitulo and sequencial_conta and opened Q_DadosCedente and
// Q_Parametros for this same title.
void TF_Nota_Faturada_Detalhe_Impressao::PreencheBoleto(db::Query& q) {
    TqzTitulo& t = qzBoleto;
    // The component still holds the previous title. Several fields below are set only under a
    // condition, so without this reset they could keep that title's data.
    boleto::ZerarTitulo(t);

    const int bancoTitulo = static_cast<int>(Num(q, "CODIGO_BANCO"));
    const std::string correspondente = Texto(q, "BANCO_CORRESPONDENTE");
    const rtl::Currency valor = rtl::CurrencyOf(q.FieldByName("VALOR").Value());
    const bool dadosCedente = Q_DadosCedente.Active() && !Q_DadosCedente.IsEmpty();
    // Gives an empty string when no beneficiary row is at hand, so the callers need no test of
    // their own.
    auto cedente = [&](const char* campo) {
        return dadosCedente ? Q_DadosCedente.FieldByName(campo).AsString() : std::string();
    };

    // 1-3
    const std::string codigo = boleto::PreencherBancoTitulo(t, q);
    // 4
    t.Cedente.Nome = Texto(q, "NOME_CEDENTE");
    // The name on the title row wins; the company's own record only fills the gap.
    if (t.Cedente.Nome.empty())
        t.Cedente.Nome = cedente("CEDENTE");
    if (Num(q, "IMPRIME_ENDERECO_CEDENTE") == 1)
        t.Cedente.EnderecoCedente = Texto(q, "ENDERECO_CEDENTE");
    t.Cedente.CodigoCedente = boleto::FormatarCodigo("000000000", Texto(q, "CODIGO_CEDENTE"));
    t.Cedente.DigitoCodigoCedente = Texto(q, "DIGITO_CEDENTE");
    t.Cedente.IdentificacaoEmpresa = Texto(q, "IDENTIFICACAO_EMPRESA_COBRANCA");
    t.Cedente.CodigoConvenio = Texto(q, "CODIGO_EMPRESA_BANCO");
    // 5-9
    boleto::PreencherContaTitulo(t, q);
    boleto::PreencherEnderecoCedente(t, q, Q_DadosCedente, codigo);
    // 10
    if (!Q_AgenciaBoleto.Active())
        AbreAgencia(q);
    // The loop has normally opened the agency for this title already, and it is opened here only
    // if it was closed.
    boleto::PreencherAgencia(t.Cedente.ContaBancaria, Q_AgenciaBoleto);
    // 11
    t.DataDocumento = q.FieldByName("DATA_EMISSAO").AsDateTime();
    t.NumeroDocumento = Texto(q, "NUMERO_TITULO");
    t.DataProcessamento = rtl::Now();
    t.NossoNumero = NumeroBoletoTitulo;
    // 12-13
    t.Carteira = boleto::CarteiraTitulo(q, Metodo_Faturamento);
    boleto::PreencherValoresTitulo(t, q, Metodo_Faturamento, Calculo_Mora);
    // 14: the instructions.
    t.Instrucoes.Clear();
    const std::string linha = "  ";
    const std::string multa = rtl::FloatToStr(Num(q, "MULTA"));
    bool observacao = false;
    // Only correspondent 320 switches the observation to its own bank; with any other
    // correspondent the title's bank is searched. The account is sequencial_conta in both cases.
    const std::string texto = ObservacaoBanco(
        correspondente == "320" ? rtl::Variant(320) : rtl::Variant(bancoTitulo), sequencial_conta);
    // A text of blanks counts as no observation. This matters below, where METODO_E prints its
    // standard instructions only when observacao is false.
    if (!rtl::Trim(texto).empty()) {
        if (correspondente != "320")
            t.Instrucoes.Add(linha);
        t.Instrucoes.Add(SubstituiMarcadores(texto, q));
        observacao = true;
    }
    // Other codes leave the document kind as it was. The billing conventions below may still
    // overwrite it with edFatura, so this has to come first.
    const std::string especie = rtl::Trim(Texto(q, "ESPECIE_BOLETO"));
    if (especie == "DM")
        t.EspecieDocumento = TEspecieDocumento::edDuplicataMercantil;
    else if (especie == "DMI")
        t.EspecieDocumento = TEspecieDocumento::edDuplicataMercantialIndicacao;
    if (Metodo_Faturamento == "METODO_B" && Num(q, "EMPRESA_LOCAL") == 1) {
        t.Instrucoes.Add(linha);
        // The limit is 300.00 and belongs to the longer term: 300.00 prints 20 days, 300.01 prints
        // 5 days.
        t.Instrucoes.Add(valor > rtl::Currency::FromCents(30000)
                             ? "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO"
                             : "PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO");
        t.Instrucoes.Add(linha);
        t.Instrucoes.Add("C.N.P.J./CEDENTE - " + cedente("CGC"));
        t.Instrucoes.Add(linha);
        // Two blank entries take the place of the observation's blank line and text, so a title
        // without one also ends up with 8 entries and the closing line keeps its position.
        if (!observacao) {
            t.Instrucoes.Add(linha);
            t.Instrucoes.Add(linha);
        }
        t.Instrucoes.Add("(" + Texto(q, "CODIGO_CLIENTE_REPRESENTANTE") +
                         ") (NF: " + Texto(q, "NOTA_SAIDA") + ")");
    } else if (Metodo_Faturamento == "METODO_E" && !observacao) {
        // Bank 453 has its own term of 5 days; the other banks print 3 days and the note on
        // payment orders. A title with correspondent 320 gets none of these lines.
        if (bancoTitulo == 453) {
            t.EspecieDocumento = TEspecieDocumento::edFatura;
            t.Instrucoes.Add("Apos o vencimento cobrar " + multa + "%");
            t.Instrucoes.Add("Sujeito a protesto apos 05 dias do vencimento");
        } else if (correspondente != "320") {
            t.EspecieDocumento = TEspecieDocumento::edFatura;
            t.Instrucoes.Add("Apos o vencimento cobrar " + multa + "%");
            t.Instrucoes.Add("Sujeito a protesto apos 03 dias do vencimento");
            t.Instrucoes.Add("***Ordem de pagamento nao quita o boleto***");
        }
    } else if (Metodo_Faturamento == "METODO_H" && bancoTitulo == 107) {
        t.EspecieDocumento = TEspecieDocumento::edFatura;
        // Here the charge is printed as an amount in reais worked out from VALOR and MULTA, while
        // METODO_E prints MULTA as a percentage. These lines are added even when the bank has an
        // observation.
        t.Instrucoes.Add(
            "Após o vencimento cobrar R$" +
            rtl::FormatFloat(",0.00", valor.Times({Num(q, "MULTA")}, 0, 2).ToDouble()) +
            " diários, referentes a mora.");
        t.Instrucoes.Add(
            "Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");
    }
    // 15
    boleto::PreencherEnderecoSacado(t, q);
    t.Sacado.NumeroCPFCGC = FormataNumero15Digitos(Texto(q, "CNPJ_CLIENTE"));
    // Only "F" marks a natural person; any other value, an empty one included, is printed as a
    // company.
    t.Sacado.TipoInscricao = Texto(q, "TIPO_INSCRICAO") == "F" ? TTipoInscricao::tiPessoaFisica
                                                               : TTipoInscricao::tiPessoaJuridica;
    // 16
    const bool abatimento = Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
                            Num(Q_Parametros, "DESCONTO_ABATIMENTO_BOLETO") == 1;
    // The title's discount counts only if the parameters of its company allow it on slips;
    // otherwise zero is printed.
    t.DescontoAbatimento =
        abatimento ? Currency::FromDouble(Num(q, "DESCONTO_ABATIMENTO")) : Currency();
    // 17
    if (!correspondente.empty() || Num(q, "IMPRIME_SACADOR_AVALISTA") == 1) {
        // The guarantor is filled for any title with a corresponding bank, or when the row asks
        // for it; in other cases these fields stay as the reset left them.
        t.SacadoAvalista.Nome = Texto(q, "SACADOR_AVALISTA");
        t.SacadoAvalista.NumeroCPFCGC = FormataNumero15Digitos(Texto(q, "CNPJ"));
    }
    // 18
    Q_ParametrosFinanceiro.Close();
    // Opened again here with the company of the current title, since the opening before the loop
    // used only the first row's. Without a parameter row the delivery receipt setting is left
    // untouched.
    Q_ParametrosFinanceiro.ParamByName("CODIGO_EMPRESA")
        .SetValue(q.FieldByName("CODIGO_EMPRESA").Value());
    Q_ParametrosFinanceiro.Open();
    if (!Q_ParametrosFinanceiro.IsEmpty())
        t.ImprimeComprovanteEntrega =
            Num(Q_ParametrosFinanceiro, "IMPRIME_COMPROVANTE_ENTREGA") == 1
                ? TImprimeComprovanteEntrega::aSim
                : TImprimeComprovanteEntrega::aNao;
}

// Prints the current title as the single document of a new CobreBemX component. The member owns
// the component: it is released after printing, or, if an Abort leaves early, when the next call
// replaces it or the form is destroyed. Such an Abort also ends the caller's loop, so the
// remaining titles are not printed.
void TF_Nota_Faturada_Detalhe_Impressao::ImprimeBoletoCobreBemX(db::Query& q) {
    CobreBemX = std::make_unique<TCobreBemXContaCorrente>();
    const std::string imagens = Q_ParametrosFinanceiro.Active() && !Q_ParametrosFinanceiro.IsEmpty()
                                    ? Texto(Q_ParametrosFinanceiro, "CAMINHO_IMAGENS_COBREBEMX")
                                    : std::string();
    CaminhoExe = imagens;
    if (imagens.empty()) {
        MessageDlg("É necessário informar o caminho das imagens nos Parâmetros Financeiro! ",
                   MsgDlgType::mtError, mbOK);
        rtl::Abort();
    }
    AbreAgencia(q);
    TCobreBemXContaCorrente& c = *CobreBemX;
    c.CodigoAgencia = Texto(Q_AgenciaBoleto, "CODIGO_AGENCIA_DEFAULT");
    const std::string digitoAgencia = Texto(Q_AgenciaBoleto, "DIGITO_AGENCIA_DEFAULT");
    // The hyphen is added only with a digit: agency "1234" with digit "5" gives "1234-5", and with
    // a blank digit stays "1234".
    if (!rtl::Trim(digitoAgencia).empty())
        c.CodigoAgencia += "-" + digitoAgencia;
    c.NumeroContaCorrente = Texto(Q_AgenciaBoleto, "NUMERO_CONTA_DEFAULT") + "-" +
                            Texto(Q_AgenciaBoleto, "DIGITO_CONTA_DEFAULT");
    c.CodigoCedente = rtl::Trim(Texto(q, "CODIGO_CEDENTE_FORMATADO"));
    PadroesContaCobreBemX(c, imagens, Texto(q, "EMAIL_FINANCEIRO"), Texto(q, "NOME_EMPRESA"));
    boleto::BancoContaCobreBemX(c, q, Q_DadosCedente, Metodo_Faturamento);

    c.ClearDocumentos();
    const rtl::Variant html =
        RetornaValorCampo("VELTA_FIN.BANCO", "HTML_BOLETO_COBREBEMX", "CODIGO_BANCO", "",
                          q.FieldByName("CODIGO_BANCO").Value());
    // A bank with its own HTML in the BANCO table prints with the custom receipt layout; the
    // others use the standard one.
    if (!html.IsNullOrEmpty()) {
        c.PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto = "PadraoReciboPersonalizado";
        c.PadroesBoleto.PadroesBoletoImpresso.HTMLReciboPersonalizado = rtl::VarToStr(html);
    } else {
        c.PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto = "CarnetReciboTopo";
    }
    TCobreBemXDocumento& d = c.AddDocumento();
    const bool abatimento = Q_Parametros.Active() && !Q_Parametros.IsEmpty() &&
                            Num(Q_Parametros, "DESCONTO_ABATIMENTO_BOLETO") == 1;
    boleto::PreencherDocumentoCobreBemX(
        d, q, Calculo_Mora, Calculo_Multa,
        abatimento ? rtl::CurrencyOf(q.FieldByName("DESCONTO_ABATIMENTO").Value())
                   : rtl::Currency());
    // Any corresponding bank is used for the observation here, unlike in PreencheBoleto, where
    // only 320 is.
    const rtl::Variant bancoObs = Banco_Correspondente.IsNull()
                                      ? q.FieldByName("CODIGO_BANCO").Value()
                                      : Banco_Correspondente;
    const std::string obs = ObservacaoBanco(bancoObs, sequencial_conta);
    // With no observation, the placeholder step and its lookups are skipped.
    d.PadroesBoleto.InstrucoesCaixa = obs.empty() ? std::string() : SubstituiMarcadores(obs, q);
    d.NossoNumero = NumeroBoletoTitulo;
    if (!d.NossoNumero.empty() &&
        rtl::Length(d.NossoNumero) < rtl::Length(c.MascaraNossoNumero) + 1)
        d.CalculaDacNossoNumero = true;
    // Checked just before printing, on the number as the document will carry it, so a blank or
    // malformed one stops here with its value in the message.
    if (!NossoNumeroValido(d.NossoNumero)) {
        MessageDlg("Nosso Número em branco ou Inválido (" + d.NossoNumero + ")",
                   MsgDlgType::mtError, mbOK);
        rtl::Abort();
    }
    c.ImprimeBoletosSemPreview();
    CobreBemX.reset();
}
