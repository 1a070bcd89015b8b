/*
 * Builds requests as autoreleased objects and turns a method into its text; a value without its
 * own case gives "UNKNOWN".
 */
#include "engine/platform/HttpRequest.h"

namespace eng {

HttpRequest* HttpRequest::create() { return createAutoreleased<HttpRequest>(); }

const char* HttpRequest::typeName(Type type) {
    switch (type) {
        case Type::GET: return "GET";
        case Type::POST: return "POST";
        case Type::PUT: return "PUT";
        case Type::DELETE: return "DELETE";
        case Type::UNKNOWN: break;
    }
    return "UNKNOWN";
}

}  // namespace eng
