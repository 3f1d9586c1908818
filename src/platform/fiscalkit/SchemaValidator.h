#pragma once

// Validation of XML against a published XSD with libxml2. The compiled schema
// is kept, so one validator serves many documents.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _xmlDoc xmlDoc;
typedef struct _xmlNode xmlNode;

namespace velta::fiscalkit {

struct ValidationError {
    int line = 0;
    std::string message;
};

class SchemaValidator {
public:
    // Raises Exception when the schema cannot be read.
    explicit SchemaValidator(const std::string& xsdPath);
    ~SchemaValidator();
    SchemaValidator(const SchemaValidator&) = delete;
    SchemaValidator& operator=(const SchemaValidator&) = delete;

    std::vector<ValidationError> Validate(std::string_view xml) const;
    std::vector<ValidationError> Validate(xmlDoc* doc) const;
    // The element alone, as its own document.
    std::vector<ValidationError> Validate(xmlNode* element) const;
    const std::string& Path() const { return path_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
};

// "linha N: message; linha M: message".
std::string JoinErrors(const std::vector<ValidationError>& errors);

// The errors of a document not signed yet, its missing signature aside.
std::vector<ValidationError> UnsignedErrors(std::vector<ValidationError> errors);

}  // namespace velta::fiscalkit
