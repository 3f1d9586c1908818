// CF-e SAT coupons: the coupon's SAT settings and their checks, the TX2 of
// the coupon, the send, the query, the cancellation, the print and the
// readers of the SAT's delimited answers.

#include "edoc/kit/nfce/U_SAT.h"

#include <cstdlib>
#include <fstream>
#include <vector>

#include "edoc/factory/ManagerEdoc.h"
#include "edoc/postal_code/U_CEP_Servico.h"
#include "framework/U_ConexaoPDV.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/SqlText.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/os/Shell.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;

// Shared by all the code of this unit: the TSAT constructor creates it when it is null, and the
// destructor deletes it and sets it back to null.
TF_SAT* F_SAT = nullptr;

namespace {

// Each query and update of TSAT picks its database here, so a coupon is read from and written to
// the same one. Only tcDBE selects the point-of-sale connection; other values use the
// application's.
db::Database& Conexao(TTipoConexao tipo) {
    return tipo == TTipoConexao::tcDBE ? ConexaoPDV() : framework::DataBase();
}

// The outer joins keep the coupon's row when the till, client or city is missing, so the
// constructor can report the exact setting that is blank. INFORMADO_CLIENTE is 0 for a null CPF or
// eleven zeros and 1 otherwise. The city is reached through the client's postal code, so an
// unregistered code leaves CLI_MUNI null.
const char* const kConfiguracao = R"(SELECT T.SAT_PORTA, T.SAT_IP, C.SEQUENCIAL_PDV, C.NUMERO_CUPOM,
       T.SAT_DELIMITADOR, T.NFCE_IMPRESSORA, T.SAT_SERIE, T.FORMA_IMPRESSAO,
       P.CNPJ_SOFTWARE_HOUSE, T.SAT_VERSAO, T.SAT_ID_MODELO_DOCUMENTO, T.SAT_SIGN_AC,
       CASE WHEN NVL(C.CPF, '00000000000') = '00000000000' THEN 0 ELSE 1 END INFORMADO_CLIENTE,
       CL.ENDERECO CLI_END, CL.BAIRRO CLI_BAIRRO,
       VELTA_PDV.INICIAIS_MAIUSCULAS(CC.DESCRICAO) CLI_MUNI, CL.UF CLI_UF
  FROM VELTA_PDV.CUPOM C
  LEFT JOIN VELTA_PDV.PDV T ON T.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV
  LEFT JOIN VELTA_PDV.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA
  LEFT JOIN VELTA_PDV.CLIENTE CL ON CL.CODIGO_CLIENTE = C.CODIGO_CLIENTE
  LEFT JOIN VELTA_PDV.CEP LC ON LC.CEP = VELTA.SO_NUMERO(CL.CEP)
  LEFT JOIN VELTA_PDV.CIDADE CC ON CC.CODIGO_CIDADE = LC.CODIGO_CIDADE
 WHERE C.ID_CUPOM = :P_ID_CUPOM)";

// The coupon's tags (test environment: the SAT's fixed test CNPJs).
const char* const kTagsCupom = R"(SELECT TRIM(T.SAT_VERSAO) versaoDadosEnt_A03,
       CASE WHEN PE.IDENTIFICACAO_AMBIENTE_NFCE = 2 THEN '22222222222222'
            ELSE P.CNPJ_SOFTWARE_HOUSE END CNPJ_B11,
       TRIM(T.SAT_SIGN_AC) signAC_B12,
       LPAD(C.SEQUENCIAL_PDV, 3, '0') numeroCaixa_B14,
       CASE WHEN PE.IDENTIFICACAO_AMBIENTE_NFCE = 2 THEN '11111111111111'
            ELSE LPAD(VELTA.SO_NUMERO(E.CGC), 14, '0') END CNPJ_C02,
       CASE WHEN PE.IDENTIFICACAO_AMBIENTE_NFCE = 2 THEN '111111111111'
            ELSE NVL(VELTA.SO_NUMERO(E.INSCRICAO_ESTADUAL), ' ') END IE_C12,
       ' ' IM_C13,
       ' ' cRegTribISSQN_C15,
       'N' indRatISSQN_C16,
       CASE WHEN LENGTH(C.CPF) = 14 AND C.CPF <> '00000000000' AND NVL(CL.UF, ' ') <> 'EX'
            THEN C.CPF ELSE ' ' END CNPJ_E02,
       CASE WHEN LENGTH(C.CPF) < 14 AND C.CPF <> '00000000000' AND NVL(CL.UF, ' ') <> 'EX'
            THEN C.CPF END CPF_E03,
       CL.RAZAO_SOCIAL XNOME_E04,
       CASE WHEN NVL(C.CPF, '00000000000') <> '00000000000' THEN CL.ENDERECO END xLgr_G02,
       CASE WHEN NVL(C.CPF, '00000000000') <> '00000000000' THEN NVL(CL.NUMERO, 'S/N') END
         nro_G03,
       CASE WHEN NVL(C.CPF, '00000000000') <> '00000000000' THEN CL.BAIRRO END xBairro_G05,
       CASE WHEN NVL(C.CPF, '00000000000') <> '00000000000'
            THEN VELTA_PDV.INICIAIS_MAIUSCULAS(CC.DESCRICAO) END xMun_G06,
       CASE WHEN NVL(C.CPF, '00000000000') <> '00000000000' THEN CL.UF END UF_G07,
       VELTA_PDV.FORMAT_VALOR_NFCE(CASE WHEN NVL(C.VALOR_APROXIMADO_TRIBUTOS, 0) > 0
                                        THEN C.VALOR_APROXIMADO_TRIBUTOS
                                        ELSE NVL(C.VALOR_TOTAL_TRIBUTOS, 0) END, 2)
         vCFeLei12741_W22,
       'X' FIM
  FROM VELTA_PDV.CUPOM C
  JOIN VELTA_PDV.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA
  LEFT JOIN VELTA_PDV.PDV T ON T.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV
  LEFT JOIN VELTA_PDV.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA
  LEFT JOIN VELTA_PDV.PARAMETRO_EMPRESA PE ON PE.CODIGO_EMPRESA = C.CODIGO_EMPRESA
  LEFT JOIN VELTA_PDV.CLIENTE CL ON CL.CODIGO_CLIENTE = C.CODIGO_CLIENTE
  LEFT JOIN VELTA_PDV.CEP LC ON LC.CEP = VELTA.SO_NUMERO(CL.CEP)
  LEFT JOIN VELTA_PDV.CIDADE CC ON CC.CODIGO_CIDADE = LC.CODIGO_CIDADE
 WHERE C.ID_CUPOM = :P_ID_CUPOM)";

// One row per item, numbered by the same order that sorts the result, so nItem follows the order
// of the items in the text. An NCM of 101.21.00 loses its dots and is padded to 01012100. For PIS
// and COFINS, codes 01, 02 and those outside the list carry base and rate, 03 carries quantity
// fields, and 04 to 09 carry neither. A rate of 1.65 is sent as 0.0165. Columns left null produce
// no tag.
const char* const kTagsItens = R"(SELECT
       ROW_NUMBER() OVER (ORDER BY I.SEQUENCIAL_INS, I.ID_CUPOM_ITEM) nItem_H02,
       I.CODIGO_PRODUTO cProd_I02,
       PR.DESCRICAO xProd_I04,
       CASE WHEN CF.NCM = '99' THEN CF.NCM
            ELSE LPAD(REPLACE(TRIM(CF.NCM), '.', ''), 8, '0') END NCM_I05,
       CASE WHEN CF.CEST IS NOT NULL THEN LPAD(REPLACE(TRIM(CF.CEST), '.', ''), 7, '0') END
         CEST_I05C,
       I.CODIGO_NATUREZA_OPERACAO CFOP_I06,
       PR.UNIDADE uCom_I07,
       VELTA_PDV.FORMAT_VALOR_NFCE(I.QUANTIDADE, 4) qCom_I08,
       VELTA_PDV.FORMAT_VALOR_NFCE(I.VALOR_UNITARIO, 2) vUnCom_I09,
       'A' indRegra_I11,
       CASE WHEN NVL(I.VALOR_DESCONTO, 0) + NVL(I.VALOR_DESCONTO_VENDA, 0) <> 0
            THEN VELTA_PDV.FORMAT_VALOR_NFCE(NVL(I.VALOR_DESCONTO, 0)
                                             + NVL(I.VALOR_DESCONTO_VENDA, 0), 2) END vDesc_I12,
       CASE WHEN NVL(I.VALOR_ACRESCIMO, 0) + NVL(I.VALOR_ACRESCIMO_VENDA, 0) <> 0
            THEN VELTA_PDV.FORMAT_VALOR_NFCE(NVL(I.VALOR_ACRESCIMO, 0)
                                             + NVL(I.VALOR_ACRESCIMO_VENDA, 0), 2) END vOutro_I13,
       VELTA_PDV.FORMAT_VALOR_NFCE(CASE WHEN NVL(I.VALOR_APROXIMADO_TRIBUTOS, 0) > 0
                                        THEN I.VALOR_APROXIMADO_TRIBUTOS
                                        ELSE NVL(I.VALOR_TOTAL_TRIBUTOS, 0) END, 2)
         VITEM12741_M02,
       CASE WHEN I.ICMS_CST IN ('000','010','020','030','040','041','050','051','060','070','090',
                                '100','101','102','110','120','130','140','141','150','151','160',
                                '170','190','200','201','202','210','220','230','240','241','250',
                                '251','260','270','290','500','900')
            THEN CASE WHEN I.ORIGEM = 9 THEN 0 ELSE I.ORIGEM END END Orig_N06,
       CASE WHEN I.ICMS_CST IN ('000','010','020','030','040','041','050','051','060','070','090',
                                '100','110','120','130','140','141','150','151','160','170','190',
                                '200','210','220','230','240','241','250','251','260','270','290')
            THEN SUBSTR(I.ICMS_CST, 2, 2) END CST_N07,
       CASE WHEN I.ICMS_CST IN ('000','010','020','051','070','090','100','110','120','151','170',
                                '190','200','210','220','251','270','290','900')
            THEN VELTA_PDV.FORMAT_VALOR_NFCE(NVL(I.ICMS_ALIQUOTA, 0), 2) END pICMS_N08,
       CASE WHEN I.ICMS_CST IN ('101','102','201','202','500','900') THEN SUBSTR(I.ICMS_CST, 2, 2)
       END CSOSN_N10,
       I.PIS_CST CST_Q07,
       CASE WHEN I.PIS_CST IN ('01','02')
              OR I.PIS_CST NOT IN ('01','02','03','04','06','07','08','09')
            THEN VELTA_PDV.FORMAT_VALOR_NFCE(NVL(I.PIS_BASE, 0), 2) END vBC_Q08,
       CASE WHEN I.PIS_CST IN ('01','02')
              OR I.PIS_CST NOT IN ('01','02','03','04','06','07','08','09')
            THEN VELTA_PDV.FORMAT_VALOR_NFCE(NVL(I.PIS_ALIQUOTA, 0) / 100, 4) END pPIS_Q09,
       CASE WHEN I.PIS_CST = '03' THEN TO_CHAR(I.QUANTIDADE) END qBCProd_Q11,
       CASE WHEN I.PIS_CST = '03' THEN VELTA_PDV.FORMAT_VALOR_NFCE(NVL(I.PIS_VALOR, 0), 2) END
         vAliqProd_Q12,
       I.COFINS_CST CST_S07,
       CASE WHEN I.COFINS_CST IN ('01','02')
              OR I.COFINS_CST NOT IN ('01','02','03','04','06','07','08','09')
            THEN VELTA_PDV.FORMAT_VALOR_NFCE(NVL(I.COFINS_BASE, 0), 2) END vBC_S08,
       CASE WHEN I.COFINS_CST IN ('01','02')
              OR I.COFINS_CST NOT IN ('01','02','03','04','06','07','08','09')
            THEN VELTA_PDV.FORMAT_VALOR_NFCE(NVL(I.COFINS_ALIQUOTA, 0) / 100, 4) END pCOFINS_S09,
       CASE WHEN I.COFINS_CST = '03' THEN VELTA_PDV.FORMAT_VALOR_NFCE(I.QUANTIDADE, 2) END
         qBCProd_S11,
       CASE WHEN I.COFINS_CST = '03' THEN VELTA_PDV.FORMAT_VALOR_NFCE(NVL(I.COFINS_VALOR, 0), 2)
       END vAliqProd_S12,
       'X' FIM
  FROM VELTA_PDV.CUPOM_ITEM I
  LEFT JOIN VELTA_PDV.PRODUTO PR ON PR.CODIGO_PRODUTO = I.CODIGO_PRODUTO
  LEFT JOIN VELTA_PDV.CLASSIFICACAO_FISCAL CF
    ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL
 WHERE I.ID_CUPOM = :P_ID_CUPOM
 ORDER BY I.SEQUENCIAL_INS, I.ID_CUPOM_ITEM)";

// TEF card receipts, other manual receipts, then cash with the change.
const char* const kPagamentos = R"(SELECT cMP_WA03, vMP_WA04, FIM FROM (
SELECT F.CODIGO_FORMA_PGTO_SEFAZ cMP_WA03, VELTA_PDV.FORMAT_VALOR_NFCE(R.VALOR, 2) vMP_WA04,
       'X' FIM, 1 ORDEM, R.ID_CUPOM_RECEBIMENTO ID
  FROM VELTA_PDV.CUPOM_RECEBIMENTO R
  JOIN VELTA_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO
 WHERE R.ID_CUPOM = :P_ID_CUPOM AND R.ORIGEM = 'T' AND F.CODIGO_FORMA_PGTO_SEFAZ <> '01'
   AND EXISTS (SELECT 1 FROM VELTA_PDV.TEF_OPERACAO O
                WHERE O.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO AND O.TIPO = 'CRT')
   AND NOT EXISTS (SELECT 1 FROM VELTA_PDV.TEF_OPERACAO O
                    WHERE O.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO AND O.TIPO = 'CNC')
UNION ALL
SELECT F.CODIGO_FORMA_PGTO_SEFAZ, VELTA_PDV.FORMAT_VALOR_NFCE(R.VALOR, 2), 'X', 2,
       R.ID_CUPOM_RECEBIMENTO
  FROM VELTA_PDV.CUPOM_RECEBIMENTO R
  JOIN VELTA_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO
 WHERE R.ID_CUPOM = :P_ID_CUPOM AND NVL(R.ORIGEM, 'M') = 'M'
   AND F.CODIGO_FORMA_PGTO_SEFAZ <> '01'
UNION ALL
SELECT F.CODIGO_FORMA_PGTO_SEFAZ,
       VELTA_PDV.FORMAT_VALOR_NFCE(R.VALOR + NVL(C.VALOR_TROCO, 0), 2), 'X', 3,
       R.ID_CUPOM_RECEBIMENTO
  FROM VELTA_PDV.CUPOM_RECEBIMENTO R
  JOIN VELTA_PDV.CUPOM C ON C.ID_CUPOM = R.ID_CUPOM
  JOIN VELTA_PDV.FORMA_PAGAMENTO F ON F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO
 WHERE R.ID_CUPOM = :P_ID_CUPOM AND NVL(R.ORIGEM, 'M') = 'M'
   AND F.CODIGO_FORMA_PGTO_SEFAZ = '01'
) ORDER BY ORDEM, ID)";

// Reads the current row, so the query must be open.
std::string Texto(db::Query& q, const char* campo) {
    return q.FieldByName(campo).AsString();
}

// A value made only of blanks counts as missing, as an empty one does.
void Exigir(const std::string& valor, const char* mensagem) {
    if (rtl::Trim(valor).empty())
        throw rtl::Exception(mensagem);
}

}  // namespace

// ---- TF_SAT -----------------------------------------------------------------------

TF_SAT::TF_SAT() : IdHTTP1(std::make_unique<TManagerEdoc>()) {}

TF_SAT::~TF_SAT() = default;

// Writes one name=value line per column of the current row; moving between rows is left to the
// caller. The column name is the tag itself, so renaming an alias in the queries changes the text
// sent.
void TF_SAT::GerarTags(rtl::TStringList& arquivo, db::Dataset& Q_Tags) {
    for (int i = 0; i < Q_Tags.FieldCount(); ++i) {
        db::Field& f = Q_Tags.Fields(i);
        // FIM is a sentinel: columns placed after it in a query would never be written, so new
        // tags go before it.
        if (rtl::UpperCase(f.FieldName()) == "FIM")
            break;
        // A null column leaves its tag out altogether, while a single blank is trimmed and gives a
        // tag with an empty value. That is why some CASE branches in the queries end in ' ' and
        // others have no ELSE.
        if (f.IsNull())
            continue;
        // The value is brought to one line because the format has one tag per line: a line break
        // inside a product description would start a false tag. Accents are replaced last, on the
        // trimmed text.
        arquivo.Add(f.FieldName() + "=" +
                    ReplaceCaracteres(rtl::Trim(TextoEmUmaLinha(f.AsString()))));
    }
}

// Replaces accented letters and ordinal signs by single plain characters and copies everything
// else byte by byte, so "São" becomes "Sao".
std::string TF_SAT::ReplaceCaracteres(const std::string& value) {
    static const char* const de[] = {"á", "ç", "é", "í", "ó", "ú", "à", "è", "ì", "ò",
                                     "ù", "â", "ê", "î", "ô", "û", "ã", "õ", "Ë", "Ü",
                                     "Á", "Ç", "É", "Í", "Ó", "Ú", "À", "È", "Ì", "Ò",
                                     "Ù", "Â", "Ê", "Î", "Ô", "Û", "Ã", "Õ", "º", "ª"};
    // Matched by position with the list above: entry k of one replaces entry k of the other. Both
    // hold 40 entries, and a letter added to one needs its partner at the same place in the other.
    static const char para[] = "aceiouaeiouaeiouaoeuACEIOUAEIOUAEIOUAO..";
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size();) {
        bool trocado = false;
        for (std::size_t k = 0; k < sizeof de / sizeof *de; ++k) {
            const std::string_view d = de[k];
            // The accented letter may take several bytes, so the comparison and the advance use
            // its full length. Advancing by one would leave the rest of the letter in the output.
            if (value.compare(i, d.size(), d) == 0) {
                out += para[k];
                i += d.size();
                trocado = true;
                break;
            }
        }
        if (!trocado)
            out += value[i++];
    }
    return out;
}

// ---- TSAT -------------------------------------------------------------------------

TSAT::TSAT(double id_cupom, TTipoConexao tipoConexao) : FTipoConexao(tipoConexao) {
    // The helper may still exist when an earlier constructor threw, since a destructor does not
    // run for an object that was never completed. It is then reused, and the settings applied at
    // the end replace the old ones.
    if (F_SAT == nullptr)
        F_SAT = new TF_SAT();
    db::Query q("Q_ConfiguracaoSAT");
    q.SetDatabaseName(Conexao(tipoConexao).DatabaseName());
    q.SQL().SetText(kConfiguracao);
    q.ParamByName("P_ID_CUPOM").SetAsFloat(id_cupom);
    q.Open();
    // Kept as text because it is also the integration id sent to the SAT; the updates turn it back
    // into a number.
    FIdCupom = rtl::FloatToStr(id_cupom);
    FPortaSat = Texto(q, "SAT_PORTA");
    FIpSat = Texto(q, "SAT_IP");
    FSequencialPDV = q.FieldByName("SEQUENCIAL_PDV").AsFloat();
    FNumeroCupom = Texto(q, "NUMERO_CUPOM");
    FDelimitador = Texto(q, "SAT_DELIMITADOR");
    FNomeImpressora = Texto(q, "NFCE_IMPRESSORA");
    FSerie = Texto(q, "SAT_SERIE");
    FFormaImpressao = Texto(q, "FORMA_IMPRESSAO");
    // The checks run in this order and the first failure is the one reported. Throwing here means
    // no TSAT exists without an address, a port and a delimiter.
    if (rtl::Trim(FPortaSat).empty() || rtl::Trim(FIpSat).empty())
        throw rtl::Exception(
            "Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, "
            "aba SAT.");
    // The delimiter must not be blank for a further reason: Campos advances by its length, and
    // with an empty one it would never leave its loop.
    Exigir(FDelimitador,
           "O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado "
           "na velta_pdv.parametros campo sat_delimitador.");
    Exigir(Texto(q, "CNPJ_SOFTWARE_HOUSE"), "O CNPJ da Software House não está parametrizado.");
    Exigir(Texto(q, "SAT_VERSAO"), "A versão do SAT utilizado não está parametrizada.");
    Exigir(Texto(q, "SAT_ID_MODELO_DOCUMENTO"),
           "O modelo de documento utilizado para o SAT não está parametrizado.");
    Exigir(Texto(q, "SAT_SIGN_AC"), "A assinatura do SAT não está parametrizada.");
    // The client's address is required only when the coupon carries a CPF or CNPJ, the same
    // condition under which kTagsCupom fills the address tags. An anonymous sale skips these four
    // checks.
    if (q.FieldByName("INFORMADO_CLIENTE").AsInteger() == 1) {
        Exigir(Texto(q, "CLI_UF"),
               "A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está "
               "cadastrado.");
        Exigir(Texto(q, "CLI_MUNI"),
               "O município do cliente não foi informado. Por favor verifique se o município está "
               "informado no cadastro do cliente.");
        Exigir(Texto(q, "CLI_BAIRRO"),
               "O bairro do cliente não foi informado. Por favor verifique se o bairro está "
               "informado no cadastro do cliente.");
        Exigir(Texto(q, "CLI_END"),
               "O endereço do cliente não foi informado. Por favor verifique se o endereço está "
               "informado no cadastro do cliente.");
    }
    q.Close();
    // The SAT link's account is a setting of the installation.
    TParametrosManager p;
    p.host = FIpSat;
    p.porta = FPortaSat;
    p.delimitador = FDelimitador;
    p.cnpj = ConfiguracaoVelta("SAT_CNPJ");
    p.grupo = ConfiguracaoVelta("SAT_GRUPO");
    p.usuario = ConfiguracaoVelta("SAT_USUARIO");
    p.senha = ConfiguracaoVelta("SAT_SENHA");
    // Done last, once the checks have passed, so the shared helper is not pointed at an incomplete
    // address.
    F_SAT->IdHTTP1->configurar(p);
}

TSAT::~TSAT() {
    // Frees the helper with its connection; the null is what makes the next constructor create a
    // new one.
    delete F_SAT;
    F_SAT = nullptr;
}

// Builds the coupon's text in the order header, items, payments, printer, each block between its
// opening and closing command. The unnamed parameters are not used.
void TSAT::GerarTX2Sat(int, TNFCe& rCFe, db::Dataset* q_Parametros, ui::RichEdit*) {
    auto lista = std::make_shared<rtl::TStringList>();
    lista->Add("Formato=tx2");
    // This id ties the document to the coupon: ConsultarCFeSAT later searches by the same value.
    // The queries below use rCFe.id_NFCe instead, so the caller must pass the coupon this TSAT was
    // built for.
    lista->Add("IdIntegracao=" + FIdCupom);
    lista->Add("INCLUIR");
    db::Database& base = Conexao(FTipoConexao);
    // All three queries share this opening: they take the coupon under the same parameter name and
    // run on the same database.
    auto abrir = [&](db::Query& q, const char* sql) {
        q.SetDatabaseName(base.DatabaseName());
        q.SQL().SetText(sql);
        q.ParamByName("P_ID_CUPOM").SetAsFloat(rCFe.id_NFCe);
        q.Open();
    };
    db::Query cupom("Q_TagsSAT");
    abrir(cupom, kTagsCupom);
    if (!cupom.IsEmpty())
        TF_SAT::GerarTags(*lista, cupom);
    db::Query itens("Q_TagsSATItem");
    abrir(itens, kTagsItens);
    // Each item is closed with SALVARITEM before the next opens, otherwise the tags of two items
    // would fall into one block.
    for (; !itens.Eof(); itens.Next()) {
        lista->Add("INCLUIRITEM");
        TF_SAT::GerarTags(*lista, itens);
        lista->Add("SALVARITEM");
    }
    db::Query pagamentos("Q_TagsSATPagamento");
    abrir(pagamentos, kPagamentos);
    // The rows come as card receipts, other receipts and then cash. A card receipt enters only
    // with a CRT operation and no CNC one. Cash is raised by the change: a receipt of 50.00 with
    // 10.00 of change goes out as 60.00.
    for (; !pagamentos.Eof(); pagamentos.Next()) {
        lista->Add("INCLUIRPARTE=PAGAMENTO");
        TF_SAT::GerarTags(*lista, pagamentos);
        lista->Add("SALVARPARTE=PAGAMENTO");
    }
    // The printer line is optional: it needs an open dataset, both fields present, print form "E"
    // and a printer name that is not blank. FindField is used so that a dataset without these
    // columns is accepted.
    if (q_Parametros != nullptr && q_Parametros->Active()) {
        db::Field* forma = q_Parametros->FindField("FORMA_IMPRESSAO");
        db::Field* impressora = q_Parametros->FindField("NFCE_IMPRESSORA");
        if (forma && impressora && forma->AsString() == "E" &&
            !rtl::Trim(impressora->AsString()).empty())
            lista->Add("Impressora=" + impressora->AsString());
    }
    lista->Add("SALVAR");
    // Assigned only at the end, so a query that fails leaves the coupon's previous text in place.
    rCFe.NFCe = lista;
}

// Sends the coupon, then asks the SAT for it and prints it. The result comes from the query and
// not from the send, so the situation returned is the one the query reported and atualizaCupom was
// given.
TRetornoManager TSAT::enviarCFESat(int vExisteCST900, TNFCe& rCFe, db::Dataset* q_Parametros,
                                   ui::RichEdit* mmFita) {
    try {
        GerarTX2Sat(vExisteCST900, rCFe, q_Parametros, mmFita);
        const std::string tx2 = rCFe.NFCe->Text();
        const std::string retorno = F_SAT->IdHTTP1->postTexto("nfce", "envia", tx2);
        // The text sent is kept even when the SAT refuses it.
        gravaTX2Cupom(tx2);
        // The error text is looked for first because it is more specific; an empty answer passes
        // this check and is caught by the next one.
        verificaExcecao(retorno);
        if (rtl::Trim(retorno).empty())
            throw rtl::Exception(
                "Problema ao Enviar CFe ao SAT: O retorno não foi preenchido pelo SAT");
        lerRetornoEnvio(retorno);
        // Status 06000 is the only one that goes on to the query and the print. The raw answer
        // goes into the message, so the reason given by the SAT is not lost.
        if (FStat != "06000")
            throw rtl::Exception("Problema ao Enviar CFe ao SAT: " + retorno);
        TRetornoManager result = ConsultarCFeSAT();
        // The key used here is the one the query has just read, as lerRetornoConsulta replaces the
        // key from the send.
        ImprimirCFE(FChave);
        return result;
    } catch (const std::exception& e) {
        // Covers each step above, query and print included, so this message alone does not prove
        // that the SAT refused the coupon.
        throw rtl::Exception(
            std::string(
                "Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\r") +
            e.what());
    }
}

// Looks the coupon up by its integration id, refreshes the fields of this object from the answer
// and brings the database row in line with it.
TRetornoManager TSAT::ConsultarCFeSAT() {
    const std::string retorno = F_SAT->IdHTTP1->get(
        "nfce", "consultaoffline", {{"consulta", "sat"}, {"filtro", "idintegracao=" + FIdCupom}});
    if (rtl::Trim(retorno).empty())
        throw rtl::Exception(
            "Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT");
    // Tested ahead of the general error check so that a coupon unknown to the SAT surfaces as its
    // own exception type, which a caller can tell from a failure.
    if (rtl::UpperCase(retorno).find("NENHUM REGISTRO FOI ENCONTRADO") != std::string::npos)
        throw TRegistroNaoEncontrado("O Cupom Consultado não foi encontrado no SAT.");
    verificaExcecao(retorno);
    lerRetornoConsulta(retorno);
    TRetornoManager result;
    result.id_documento = std::atof(FIdCupom.c_str());
    // Must follow lerRetornoConsulta, which overwrites FNumeroCupom: the number returned is the
    // SAT's, not the one loaded by the constructor.
    result.numero_documento = FNumeroCupom;
    result.chaveAcesso = FChave;
    // Only two statuses are translated: 06000 to situation A with code 100, and 07000 to C with
    // code 101. For another status the situation stays empty and atualizaCupom then writes
    // nothing.
    if (FStat == "06000") {
        result.situacao = "A";
        result.codigoRetorno = "100";
        result.descricaoRetorno = "Autorizado o uso da CFe pelo SAT.";
    } else if (FStat == "07000") {
        result.situacao = "C";
        result.codigoRetorno = "101";
        result.descricaoRetorno = "Cancelamento Homologado pelo SAT.";
    }
    atualizaCupom(result.situacao);
    return result;
}

// A refused cancellation does not throw: it comes back with an empty situacao and the reason in
// descricaoRetorno, so the caller must test the result. The coupon's row is not updated here. The
// second parameter is not used.
TRetornoManager TSAT::CancelarCFESAT(const std::string& Chave_Acesso, const std::string&) {
    const std::string retorno =
        F_SAT->IdHTTP1->postTexto("nfce", "cancela", "chavenota=" + Chave_Acesso);
    verificaExcecao(retorno);
    TRetornoManager result;
    lerRetornoCancelamento(retorno, result);
    return result;
}

// Print form "E" asks the server to print by itself and returns its answer. Other forms ask for
// the address of a PDF, download it, send it to the system's print command and return the address.
std::string TSAT::ImprimirCFE(const std::string& chaveAcesso) {
    if (FFormaImpressao != "E") {
        const std::string endereco = F_SAT->IdHTTP1->get(
            "nfce", "imprime",
            {{"ChaveNota", chaveAcesso}, {"Url", "1"}, {"ModoImpressao", "PDF"}});
        verificaExcecao(endereco);
        // The file is named from the checked key only.
        for (char c : chaveAcesso)
            if (c < '0' || c > '9')
                throw rtl::Exception("Chave de acesso inválida: " + chaveAcesso);
        net::DownloadedFile pdf = F_SAT->IdHTTP1->baixar(rtl::Trim(endereco), chaveAcesso + ".pdf");
        std::ifstream in(pdf.Path(), std::ios::binary);
        // The buffer starts as zeros, so a file shorter than four bytes compares as different from
        // the PDF signature and is rejected instead of being printed.
        char inicio[4] = {};
        in.read(inicio, 4);
        if (std::string(inicio, 4) != "%PDF")
            throw rtl::Exception("O endereço informado pelo SAT não é de um PDF.");
        // Keep comes after the signature check, so a file that is not a PDF never reaches it.
        pdf.Keep();
        os::ShellPrint(pdf.Path());
        return endereco;
    }
    TManagerEdoc::Campos q = {
        {"ChaveNota", chaveAcesso}, {"Url", "0"}, {"ModoImpressao", "impressora"}};
    // Without a configured printer the parameter is left out instead of being sent empty.
    if (!rtl::Trim(FNomeImpressora).empty())
        q.push_back({"Impressora", FNomeImpressora});
    q.push_back({"quantidade", "1"});
    return F_SAT->IdHTTP1->get("nfce", "imprime", q);
}

// Runs between the send and the check of its answer. A failure here therefore stops enviarCFESat
// before the answer is read.
void TSAT::gravaTX2Cupom(const std::string& tx2) {
    try {
        db::Params p;
        p.CreateParam("PTXT2").SetAsString(tx2);
        p.CreateParam("P_ID_CUPOM").SetAsFloat(std::atof(FIdCupom.c_str()));
        Conexao(FTipoConexao)
            .ExecSQL("UPDATE VELTA_PDV.CUPOM SET TXT2 = :PTXT2 WHERE ID_CUPOM = :P_ID_CUPOM", p);
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro ao atualizar o TX2!\r") + e.what());
    }
}

// Takes key, number and issue date from the fields set by lerRetornoConsulta, so that reader must
// have run first.
void TSAT::atualizaCupom(const std::string& situacao) {
    // An empty situation means the SAT gave a status that is not translated, and the row keeps
    // what it has.
    if (situacao.empty())
        return;
    try {
        db::Params p;
        p.CreateParam("P_SITUACAO").SetAsString(situacao);
        p.CreateParam("P_CHAVE").SetAsString(FChave);
        p.CreateParam("P_NUMERO").SetAsString(FNumeroCupomConsulta);
        p.CreateParam("P_SERIE").SetAsString(FSerie);
        rtl::TDateTime emissao = rtl::Now();
        // Date and hour arrive as separate fields and are joined for parsing; lerRetornoConsulta
        // has already put an ISO date into day/month/year order.
        rtl::TryStrToDateTime(FDataEmissao + " " + FHoraEmissao, emissao);
        p.CreateParam("P_EMISSAO").SetAsDateTime(emissao);
        p.CreateParam("P_ID_CUPOM").SetAsFloat(std::atof(FIdCupom.c_str()));
        // The WHERE clause skips a row already in the same situation, so querying a coupon again
        // changes nothing. The authorisation date is written only for "A" and only when still
        // null, so a later cancellation keeps it.
        Conexao(FTipoConexao)
            .ExecSQL(
                "UPDATE VELTA_PDV.CUPOM SET SITUACAO = :P_SITUACAO, CHAVE_ACESSO = :P_CHAVE, "
                "NUMERO_DOCUMENTO = :P_NUMERO, SERIE_NFE = :P_SERIE, DATA_AUTORIZACAO = CASE WHEN "
                ":P_SITUACAO = 'A' THEN NVL(DATA_AUTORIZACAO, :P_EMISSAO) ELSE DATA_AUTORIZACAO "
                "END WHERE ID_CUPOM = :P_ID_CUPOM AND NVL(SITUACAO, ' ') <> :P_SITUACAO",
                p);
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Falha ao atualizar o cupom! ") + e.what());
    }
}

// Answers report errors as delimited text with the word EXCEPTION, found in either case. An answer
// without it returns quietly, an empty one included.
void TSAT::verificaExcecao(const std::string& retorno) const {
    if (rtl::UpperCase(retorno).find("EXCEPTION") == std::string::npos)
        return;
    std::string resto = retorno;
    // Drops the first two fields to leave the message: with ";" as delimiter, "EXCEPTION;9;Falha"
    // becomes "Falha". With fewer delimiters it removes what it can, and with none the whole
    // answer is shown.
    for (int i = 0; i < 2; ++i) {
        const auto at = resto.find(FDelimitador);
        if (at == std::string::npos)
            break;
        resto.erase(0, at + FDelimitador.size());
    }
    throw rtl::Exception(" " + resto);
}

// Each reader calls this before splitting. With the wrong delimiter the whole answer would land in
// the first field and the status would be empty, hiding the configuration error behind a refusal.
void TSAT::exigirDelimitador(const std::string& retorno) const {
    if (retorno.find(FDelimitador) == std::string::npos)
        throw rtl::Exception(
            "O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está "
            "diferente do Delimitador configurado no RererOrev, por favor verifique.");
}

namespace {

// Splits on a delimiter of one or more characters and keeps empty fields, so positions stay fixed:
// "a;b;;c" gives a, b, an empty field and c. Empty text gives one empty field, and the delimiter
// must not be empty.
std::vector<std::string> Campos(const std::string& texto, const std::string& d) {
    std::vector<std::string> out;
    std::size_t inicio = 0;
    for (;;) {
        const auto at = texto.find(d, inicio);
        if (at == std::string::npos) {
            out.push_back(texto.substr(inicio));
            return out;
        }
        out.push_back(texto.substr(inicio, at - inicio));
        inicio = at + d.size();
    }
}

// Joins the fields from position de onwards, putting the delimiter back between them. It serves a
// free text that is last in the answer and may itself contain the delimiter: fields P, K, 06000,
// x, y from position 3 give "x;y".
std::string Resto(const std::vector<std::string>& f, std::size_t de, const std::string& d) {
    std::string out;
    for (std::size_t i = de; i < f.size(); ++i)
        out += (i > de ? d : std::string()) + f[i];
    return rtl::Trim(out);
}

}  // namespace

// The order here is protocol, key, status, description. Missing fields become empty, so a short
// answer fails the status test in enviarCFESat instead of reading past the end.
void TSAT::lerRetornoEnvio(const std::string& retorno) {
    exigirDelimitador(retorno);
    const auto f = Campos(rtl::Trim(retorno), FDelimitador);
    FProtocolo = f.size() > 0 ? f[0] : std::string();
    FChave = f.size() > 1 ? f[1] : std::string();
    FStat = f.size() > 2 ? f[2] : std::string();
    FDescricao = Resto(f, 3, FDelimitador);
}

// This answer has no key, so the status is the second field and not the third as in the send.
// FChave keeps its former value.
void TSAT::lerRetornoCancelamento(const std::string& retorno, TRetornoManager& result) {
    exigirDelimitador(retorno);
    const auto f = Campos(rtl::Trim(retorno), FDelimitador);
    FProtocolo = f.size() > 0 ? f[0] : std::string();
    FStat = f.size() > 1 ? f[1] : std::string();
    FDescricao = Resto(f, 2, FDelimitador);
    // Status 07000 alone marks the cancellation; otherwise the status and text are joined into one
    // message and the situation is left empty as the sign of refusal.
    if (FStat == "07000") {
        result.situacao = "C";
        result.descricaoRetorno = FDescricao;
        result.protocoloCancelamento = FProtocolo;
    } else {
        result.situacao.clear();
        result.descricaoRetorno =
            "\r Problema ao Cancelar CFe pelo SAT. \r" + FStat + ": " + FDescricao;
    }
}

void TSAT::lerRetornoConsulta(const std::string& retorno) {
    exigirDelimitador(retorno);
    const auto f = Campos(rtl::Trim(retorno), FDelimitador);
    // Positions count from 1 here, unlike the indexes used by the other two readers; a position
    // beyond the end gives an empty text.
    auto campo = [&](std::size_t n) { return f.size() >= n ? rtl::Trim(f[n - 1]) : std::string(); };
    FChave = campo(1);
    FStat = campo(3);
    const std::string data = campo(5);
    // An ISO date is turned round by position: 2021-03-05 becomes 05/03/2021. A text of another
    // length, or without a dash in fifth place, is kept as it came.
    FDataEmissao = data.size() == 10 && data[4] == '-'
                       ? data.substr(8, 2) + "/" + data.substr(5, 2) + "/" + data.substr(0, 4)
                       : data;
    FHoraEmissao = campo(6);
    FNumeroCupomConsulta = campo(7);
    // Replaces the number loaded by the constructor, so that results built after a query carry the
    // number reported by the SAT.
    FNumeroCupom = FNumeroCupomConsulta;
    FDescricao = campo(10);
}
