/*
 * Two separate number spaces describe one server call. GameClientCode is the game's own verdict,
 * carried as "code" inside the reply body, while GameClientStatusCode holds the transport status
 * that request callbacks receive as a plain int. The service checks the status first and reads the
 * envelope's code only after a 200, so a call succeeds only when both agree.
 */
#pragma once
// The "code" of a game-server reply envelope.
enum class GameClientCode {
  // Lower bound of the range check in HttpDefaultParams::ClientCode, and the code an envelope
  // holds before one is set or read.
  FAIL = 0,
  // The one value HttpDefaultParams::IsSuccess accepts; it is 1, not the HTTP 200 of the same name
  // below.
  SUCCESS = 1,
  REQUIRE_AUTHENTICATION = 2,
  ERROR_PARAM = 3,
  HEADER_ERROR = 4,
  SERIALIZE_DATA_FAIL = 5,
  DATA_NULL = 6,
  NOT_FOUND = 7,
  DATABASE_ERROR = 8,
  DATA_IS_RECEIVED = 9,
  USER_LOCK = 10,
  ERROR_TIME = 11,
  NOT_ENOUGH_CURRENCY = 12,
  NOT_AVAILABLE = 13,
  EXIST = 14,
  NOT_EXIST = 15,
  NOT_IMPLEMENT = 16,
  LIMIT_NUMBER = 17,
  DESERIALIZE_DATA_FAIL = 18,
  NOT_INITIALIZE = 19,
  NOT_ENOUGH = 20,
  INTERNAL_SERVER_ERROR = 21,
  FORBIDDEN = 22,
  CANCELED = 23,
  NOT_ENOUGH_REMAIN = 24,
  COMPLETE = 25,
  NOT_COMPLETE = 26,
  IS_OPERATOR = 27,
  SERVER_MAINTAIN = 28,
  FULL_SLOT = 29,
  // Upper bound of the range check in ClientCode. A code added as 31 would be logged as unknown
  // and read FAIL until that check names the new last entry.
  LIMIT_REACHED = 30,
};

// HTTP statuses handed to request callbacks (an int: any other number passes through unchanged).
struct GameClientStatusCode {
  static constexpr int SWITCHING_PROTOCOLS = 101;
  static constexpr int SUCCESS = 200;
  static constexpr int CREATED = 201;
  static constexpr int ACCEPTED = 202;
  static constexpr int NON_AUTHORITATIVE_INFORMATION = 203;
  static constexpr int NO_CONTENT = 204;
  static constexpr int RESET_CONTENT = 205;
  static constexpr int PARTIAL_CONTENT = 206;
  static constexpr int MULTIPLE_CHOICES = 300;
  static constexpr int MOVED_PERMANENTLY = 301;
  static constexpr int FOUND = 302;
  static constexpr int SEE_OTHER = 303;
  static constexpr int NOT_MODIFIED = 304;
  static constexpr int USE_PROXY = 305;
  static constexpr int TEMPORARY_REDIRECT = 307;
  static constexpr int BAD_REQUEST = 400;
  static constexpr int UNAUTHORIZED = 401;
  static constexpr int FORBIDDEN = 403;
  static constexpr int NOT_FOUND = 404;
  static constexpr int METHOD_NOT_ALLOWED = 405;
  static constexpr int NOT_ACCEPTABLE = 406;
  static constexpr int PROXY_AUTHENTICATION_REQUIRED = 407;
  static constexpr int REQUEST_TIMEOUT = 408;
  static constexpr int CONFLICT = 409;
  static constexpr int GONE = 410;
  static constexpr int LENGTH_REQUIRED = 411;
  static constexpr int PRECONDITION_FAILED = 412;
  static constexpr int REQUEST_ENTITY_TOO_LARGE = 413;
  static constexpr int REQUEST_URL_TOO_LONG = 414;
  static constexpr int UNSUPPORTED_MEDIA_TYPE = 415;
  static constexpr int EXPECTATION_FAILED = 417;
  static constexpr int INTERNAL_SERVER_ERROR = 500;
  static constexpr int NOT_IMPLEMENTED = 501;
  static constexpr int BAD_GATEWAY = 502;
  static constexpr int SERVICE_UNAVAILABLE = 503;
  static constexpr int GATEWAY_TIMEOUT = 504;
  static constexpr int HTTP_VERSION_NOT_SUPPORTED = 505;
};
