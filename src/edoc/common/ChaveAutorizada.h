#pragma once

// An authorised NF-e whose access key was not stored (the write of its TX2
// and key failed while the send went on): the key is rebuilt from the
// authorised XML the invoice keeps, never guessed.

#include <functional>
#include <string>
#include <string_view>

namespace velta::db {
class Dataset;
}

// The key an authorised NF-e's XML proves: the protocol's chNFe (44 digits,
// its check digit right) with an authorising status (100 or 150), equal to
// the key in the document's Id. "" when the XML proves none.
std::string ChaveDoXmlAutorizado(std::string_view xml);

// Stores the key of invoice `id` when it is authorised ("A"), has no key
// and its stored XML (ARQUIVO_NFE) proves one; the key stored, else "".
std::string RecuperarChaveNFe(double id);

// The repair step of "Resolve": each row of the selection (columns
// ID_NOTA_FISCAL, CHAVE_ACESSO, NUMERO_DOCUMENTO, SITUACAO) that is
// authorised without a key gets it back from its XML, or is reported when
// its XML proves none. True when every row of the selection was such a row
// (nothing is left to resolve).
bool RepararChavesAutorizadas(velta::db::Dataset& selecao,
                              const std::function<void(const std::string&, int)>& log);
